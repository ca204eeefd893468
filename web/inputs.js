// The page side of WebInputs (src/platform/web/web_inputs.h): text fields, choices, file
// pickers and stored media on the scene's elements.
//
// A picked file is checked here before the engine hears of it, by the rules the C++ passes
// (size, the kind its first bytes say, a picture's declared size before it is decoded and
// whether it decodes, a video's playability); a photo is turned upright by its EXIF
// orientation, downscaled on a canvas to the largest side allowed and kept as JPEG. Every
// check is the browser's own work: nothing waits on a timer.
'use strict';

CallStageWeb.inputs = (() => {
  const app = () => CallStageWeb.app;

  // The labelled control inside the element's input part.
  function holder(id, tag, build) {
    const part = CallStageWeb.dom.part(id, 'input', 'label');
    let control = part.querySelector(tag);
    if (!control) {
      part.replaceChildren();
      const caption = document.createElement('span');
      caption.className = 'cs-input-label';
      control = document.createElement(tag);
      build(control);
      part.append(caption, control);
    }
    return { part, control, caption: part.querySelector('.cs-input-label') };
  }

  function text(id, label, value, maxLength) {
    const { control, caption } = holder(id, 'input', (input) => {
      input.type = 'text';
      input.autocomplete = 'off';
      input.addEventListener('input', () => app().text(id, input.value));
    });
    caption.textContent = label;
    if (maxLength > 0) control.maxLength = maxLength; else control.removeAttribute('maxlength');
    if (control.value !== value) control.value = value;
  }

  function choice(id, label, options, selected) {
    const { control, caption } = holder(id, 'select', (select) => {
      select.addEventListener('change', () => app().choice(id, select.selectedIndex));
    });
    caption.textContent = label;
    const labels = [...control.options].map((o) => o.textContent);
    if (labels.join('\n') !== options.join('\n')) {
      control.replaceChildren(...options.map((o, i) => {
        const option = document.createElement('option');
        option.value = String(i);
        option.textContent = o;
        return option;
      }));
    }
    control.selectedIndex = selected;
  }

  // ---- Checking a picked file, by the media rules the C++ passes (platform/media_limits.h)
  // The kind of file its first bytes say it is (one of `signatures`), or null.
  async function kindOf(file, signatures) {
    const head = new Uint8Array(await file.slice(0, 16).arrayBuffer());
    const known = signatures.find(([, at, bytes]) => bytes.every((b, i) => head[at + i] === b));
    return known ? known[0] : null;
  }

  // The size a picture's header declares, read before anything decodes it (a small file can
  // claim a huge picture); null when the header says none.
  async function declaredSize(file, kind) {
    const view = async (at, length) => new DataView(await file.slice(at, at + length).arrayBuffer());
    const sized = (v, length, read) => (v.byteLength < length ? null : read(v));
    if (kind === 'PNG') return sized(await view(16, 8), 8, (v) => ({ width: v.getUint32(0), height: v.getUint32(4) }));
    if (kind === 'GIF') return sized(await view(6, 4), 4, (v) => ({ width: v.getUint16(0, true), height: v.getUint16(2, true) }));
    if (kind === 'BMP') {
      return sized(await view(18, 8), 8, (v) => ({ width: Math.abs(v.getInt32(0, true)), height: Math.abs(v.getInt32(4, true)) }));
    }
    // JPEG: the segments up to its frame header (SOF0-15, but for DHT, JPG and DAC).
    for (let at = 2; at + 4 <= file.size;) {
      const v = await view(at, 9);
      if (v.getUint8(0) !== 0xff) return null;
      const marker = v.getUint8(1);
      if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker)) {
        return sized(v, 9, () => ({ width: v.getUint16(7), height: v.getUint16(5) }));
      }
      if (marker === 0xda || marker === 0xd9) return null;
      at += 2 + v.getUint16(2);
    }
    return null;
  }

  async function checkPhoto(file, rules) {
    if (file.size > rules.maxPhotoBytes) return { error: rules.photoTooLarge };
    const kind = await kindOf(file, rules.photoSignatures);
    if (!kind) return { error: rules.notAPicture };
    const declared = await declaredSize(file, kind);
    if (!declared) return { error: rules.pictureUnreadable };
    if (declared.width * declared.height > rules.maxPhotoPixels) return { error: rules.pictureTooManyPixels };
    let bitmap;
    try {
      // Upright as it is meant to show: a phone's portrait photo is stored on its side.
      bitmap = await createImageBitmap(file, { imageOrientation: 'from-image' });
    } catch (error) {
      return { error: rules.pictureUnreadable };
    }
    const scale = Math.min(1, rules.maxPhotoSide / Math.max(bitmap.width, bitmap.height));
    const width = Math.max(1, Math.round(bitmap.width * scale));
    const height = Math.max(1, Math.round(bitmap.height * scale));
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').drawImage(bitmap, 0, 0, width, height);
    bitmap.close();
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.9));
    if (!blob) return { error: rules.pictureUnreadable };
    return { blob, width, height };
  }

  async function checkVideo(file, rules) {
    if (file.size > rules.maxVideoBytes) return { error: rules.videoTooLarge };
    if (!(await kindOf(file, rules.videoSignatures))) return { error: rules.notAVideo };
    return new Promise((resolve) => {
      const probe = document.createElement('video');
      const url = URL.createObjectURL(file);
      probe.muted = true;
      probe.preload = 'metadata';
      probe.onloadedmetadata = () => {
        const result = probe.videoWidth > 0
          ? { blob: file, width: probe.videoWidth, height: probe.videoHeight }
          : { error: rules.videoCannotPlay };
        URL.revokeObjectURL(url);
        resolve(result);
      };
      probe.onerror = () => {
        URL.revokeObjectURL(url);
        resolve({ error: rules.videoCannotPlay });
      };
      probe.src = url;
    });
  }

  function picker(id, label, video, rules) {
    const { part, control } = holder(id, 'input', (input) => {
      input.type = 'file';
      input.accept = video ? 'video/*' : 'image/*';
      input.addEventListener('change', async () => {
        const file = input.files && input.files[0];
        input.value = '';
        if (!file) return;
        part.classList.add('cs-busy');
        const result = await (video ? checkVideo(file, rules) : checkPhoto(file, rules));
        part.classList.remove('cs-busy');
        const key = result.blob ? CallStageWeb.storage.addPicked(result.blob) : '';
        app().picked(id, file.name, key, result.width || 0, result.height || 0, result.error || '');
      });
    });
    part.classList.add('cs-picker');
    part.querySelector('.cs-input-label').textContent = label;
    control.setAttribute('aria-label', label);
  }

  // Stored media on a raw image: a photo, or a muted looping video. A video the browser
  // cannot play gives way to the placeholder and is reported to the engine, whose caller
  // components then show the chosen picture in its place.
  function media(id, key, video, placeholder) {
    const holderPart = CallStageWeb.dom.part(id, 'raw', 'div');
    const url = CallStageWeb.storage.url(key);
    const fallback = () => {
      const img = document.createElement('img');
      img.alt = '';
      img.src = 'assets/' + placeholder + '.svg';
      holderPart.replaceChildren(img);
    };
    if (!url) {
      CallStageWeb.warn(`web: the stored picture '${key}' is missing; the placeholder is shown`);
      fallback();
      return;
    }
    if (!video) {
      const img = document.createElement('img');
      img.alt = '';
      img.src = url;
      holderPart.replaceChildren(img);
      return;
    }
    const element = document.createElement('video');
    element.muted = true;
    element.loop = true;
    element.autoplay = true;
    element.playsInline = true;
    element.onerror = () => {
      fallback();
      app().videoUnplayable(key);
    };
    element.src = url;
    holderPart.replaceChildren(element);
    element.play().catch(CallStageWeb.failed('playing a stored video'));
  }

  return { text, choice, picker, media };
})();
