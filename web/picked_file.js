// CallStageWeb.pickedFile: a file the user picked, checked before the engine hears of it, by
// the rules the C++ passes (platform/media_limits.h): size, the kind its first bytes say, a
// picture's declared size before it is decoded and whether it decodes, a video's playability,
// whether a sound decodes and its length.
// A photo is turned upright by its EXIF orientation, downscaled on a canvas to the largest side
// allowed and kept as JPEG. Every check is the browser's own work: nothing waits on a timer.
'use strict';

CallStageWeb.pickedFile = (() => {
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

  // The AudioBuffer of a sound file with samples in it, decoded by the browser; null when it
  // cannot be decoded or holds none.
  async function decodedSound(file) {
    try {
      const decoded = await CallStageWeb.audio.decode(await file.arrayBuffer());
      return decoded.length > 0 ? decoded : null;
    } catch (error) {
      return null;
    }
  }

  // A sound, decoded by the browser.
  async function checkSound(file, rules) {
    if (file.size > rules.maxSoundBytes) return { error: rules.soundTooLarge };
    if (!(await kindOf(file, rules.soundSignatures))) return { error: rules.notASound };
    const decoded = await decodedSound(file);
    if (!decoded) return { error: rules.soundCannotPlay };
    if (decoded.duration > rules.maxSoundSeconds) return { error: rules.soundTooLong };
    return { blob: file, milliseconds: Math.floor(decoded.duration * 1000) };
  }

  const checks = { image: checkPhoto, video: checkVideo, sound: checkSound };
  // { blob, width, height } or { blob, milliseconds } for a file that may be kept, else { error }
  // (a text for the user).
  return {
    check: (file, accept, rules) => checks[accept](file, rules),
    decodedSound,
  };
})();
