// CallStageWeb.linkPicture: pictures that travel in a link (a shared caller's). A stored photo
// is made small enough on a canvas, a JPEG of at most `side` pixels a side and `maxBytes`
// bytes, smaller and coarser until it fits, and answered to the app as base64url; a picture
// that came in a link (checked by the app) is held as picked media.
'use strict';

CallStageWeb.linkPicture = (() => {
  const toBase64Url = (bytes) =>
    btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''))
      .replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  const fromBase64Url = (text) =>
    Uint8Array.from(atob(text.replace(/-/g, '+').replace(/_/g, '/')), (c) => c.charCodeAt(0));

  // The same steps as the headless backend's: the side down by sixths to a third, each at four
  // qualities.
  async function small(blob, side, maxBytes) {
    const bitmap = await createImageBitmap(blob);
    try {
      for (let s = side; s >= side / 3; s -= side / 6) {
        const scale = Math.min(1, s / Math.max(bitmap.width, bitmap.height));
        const canvas = new OffscreenCanvas(Math.max(1, Math.round(bitmap.width * scale)),
                                           Math.max(1, Math.round(bitmap.height * scale)));
        canvas.getContext('2d').drawImage(bitmap, 0, 0, canvas.width, canvas.height);
        for (let quality = 80; quality >= 20; quality -= 20) {
          const jpeg = await canvas.convertToBlob({ type: 'image/jpeg', quality: quality / 100 });
          if (jpeg.size <= maxBytes) return new Uint8Array(await jpeg.arrayBuffer());
        }
      }
      return null;
    } finally {
      bitmap.close();
    }
  }

  return {
    shrink(key, side, maxBytes) {
      const answer = (jpeg) => CallStageWeb.app.pictureShrunk(key, jpeg ? toBase64Url(jpeg) : '');
      const blob = CallStageWeb.storage.blob(key);
      if (!blob) {
        answer(null);
        return;
      }
      small(blob, side, maxBytes).then(answer, (error) => {
        CallStageWeb.warn(`web: the photo cannot be made small for a link (${error.name || error})`);
        answer(null);
      });
    },
    hold: (jpeg) => CallStageWeb.storage.addPicked(new Blob([fromBase64Url(jpeg)], { type: 'image/jpeg' })),
  };
})();
