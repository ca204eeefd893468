// The page side of WebInputs (src/platform/web/web_inputs.h): text fields, choices, file
// pickers and stored media on the scene's elements.
//
// A picked file is checked here before the engine hears of it, by the rules the C++ passes
// (size, a picture's signature and whether it decodes, a video's playability); a photo is
// downscaled on a canvas to the largest side allowed and kept as JPEG. Every check is the
// browser's own work: nothing waits on a timer.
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

  // ---- Checking a picked file
  const signatures = [
    [0, [0x89, 0x50, 0x4e, 0x47]],  // PNG
    [0, [0xff, 0xd8, 0xff]],        // JPEG
    [0, [0x47, 0x49, 0x46, 0x38]],  // GIF
    [0, [0x42, 0x4d]],              // BMP
    [8, [0x57, 0x45, 0x42, 0x50]],  // WebP (RIFF....WEBP)
    [4, [0x66, 0x74, 0x79, 0x70]],  // AVIF / HEIC (ftyp)
  ];
  async function looksLikePicture(file) {
    const head = new Uint8Array(await file.slice(0, 16).arrayBuffer());
    return signatures.some(([at, bytes]) => bytes.every((b, i) => head[at + i] === b));
  }

  async function checkPhoto(file, rules) {
    if (file.size > rules.maxPhotoBytes) return { error: rules.photoTooLarge };
    if (!(await looksLikePicture(file))) return { error: rules.notAPicture };
    let bitmap;
    try {
      bitmap = await createImageBitmap(file);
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

  function checkVideo(file, rules) {
    if (file.size > rules.maxVideoBytes) return Promise.resolve({ error: rules.videoTooLarge });
    return new Promise((resolve) => {
      const probe = document.createElement('video');
      const url = URL.createObjectURL(file);
      probe.muted = true;
      probe.preload = 'metadata';
      probe.onloadedmetadata = () => {
        const result = probe.videoWidth > 0
          ? { blob: file, width: probe.videoWidth, height: probe.videoHeight }
          : { error: rules.videoUnplayable };
        URL.revokeObjectURL(url);
        resolve(result);
      };
      probe.onerror = () => {
        URL.revokeObjectURL(url);
        resolve({ error: rules.videoUnplayable });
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
