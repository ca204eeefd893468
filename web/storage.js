// The page side of WebStorage (src/platform/web/web_storage.h): records and media in
// IndexedDB, read whole before the app starts so the engine's reads answer at once.
//
// A write puts the record, the list of media it names and any newly picked media in one
// transaction: it commits whole, or the previous record stays. The transaction asks for
// strict durability: the browser reports it complete once it is on the disk (where the
// browser honours the request; what it then keeps is up to the browser, which may clear a
// site's data when the device runs short of room). Reads see the newest record while its
// transaction runs, and the last committed one again should it fail.
// Once it has committed, media that no record names any more is removed. Media picked but
// not yet named by a record waits in `pending`. A stored media entry that is not a Blob (left
// by another version, or damaged) counts as missing. Without IndexedDB (some private windows)
// the data lasts for the visit only, which is said once.
'use strict';

CallStageWeb.storage = (() => {
  const kDatabase = 'callstage';
  const kStores = ['records', 'names', 'media'];
  const records = new Map();    // key -> text, the newest written
  const committed = new Map();  // key -> text, as last committed
  const names = new Map();    // record key -> the media keys it names
  const media = new Map();    // media key -> Blob, stored
  const pending = new Map();  // media key -> Blob, picked and not yet stored
  const urls = new Map();     // media key -> object URL
  let db = null;

  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  async function loadStore(tx, name, into) {
    const store = tx.objectStore(name);
    const [keys, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
    keys.forEach((k, i) => into.set(k, values[i]));
  }

  async function open() {
    if (!('indexedDB' in window)) {
      CallStageWeb.warn('web: this browser keeps no data: the caller lasts for this visit only');
      return;
    }
    try {
      const request = indexedDB.open(kDatabase, 1);
      request.onupgradeneeded = () => kStores.forEach((s) => request.result.createObjectStore(s));
      db = await done(request);
      const tx = db.transaction(kStores, 'readonly');
      await Promise.all([loadStore(tx, 'records', records), loadStore(tx, 'names', names),
                         loadStore(tx, 'media', media)]);
      records.forEach((text, key) => committed.set(key, text));
      media.forEach((blob, key) => { if (!(blob instanceof Blob)) media.delete(key); });
    } catch (error) {
      db = null;
      CallStageWeb.warn(`web: stored data cannot be opened (${error.name || error}); the caller lasts for this visit only`);
    }
  }

  const read = (key) => (records.has(key) ? records.get(key) : null);

  // The app words it for the user (storage_texts.h): `problem` is full, missing or refused.
  const fail = (key, problem, detail = '') => CallStageWeb.app.storageFailed(key, problem, detail);

  function switchTo(key, text, mediaKeys, adding) {
    committed.set(key, text);
    names.set(key, mediaKeys);
    for (const m of adding) {
      media.set(m, pending.get(m));
      pending.delete(m);
    }
  }

  function dropUnnamed() {
    const keep = new Set([...names.values()].flat());
    const unnamed = [...media.keys()].filter((m) => !keep.has(m));
    if (!unnamed.length) return;
    const tx = db ? db.transaction(['media'], 'readwrite') : null;
    for (const m of unnamed) {
      if (tx) tx.objectStore('media').delete(m);
      media.delete(m);
      if (urls.has(m)) URL.revokeObjectURL(urls.get(m));
      urls.delete(m);
    }
  }

  function write(key, text, mediaKeys) {
    const missing = mediaKeys.find((m) => !media.has(m) && !pending.has(m));
    if (missing) {
      fail(key, 'missing', missing);
      return;
    }
    const adding = mediaKeys.filter((m) => !media.has(m));
    if (!db) {
      records.set(key, text);
      switchTo(key, text, mediaKeys, adding);
      dropUnnamed();
      return;
    }
    const refused = (name) => (name === 'QuotaExceededError' ? fail(key, 'full') : fail(key, 'refused', name || ''));
    // Reads see the new record at once; should the transaction fail, they see the last
    // committed one again (not an earlier write that may itself fail).
    records.set(key, text);
    const restore = () => {
      if (records.get(key) !== text) return;  // a later write has replaced it
      if (committed.has(key)) records.set(key, committed.get(key)); else records.delete(key);
    };
    let tx;
    try {
      tx = db.transaction(kStores, 'readwrite', { durability: 'strict' });
      for (const m of adding) tx.objectStore('media').put(pending.get(m), m);
      tx.objectStore('names').put(mediaKeys, key);
      tx.objectStore('records').put(text, key);
    } catch (error) {
      restore();
      refused(error.name);
      return;
    }
    tx.oncomplete = () => {
      switchTo(key, text, mediaKeys, adding);
      dropUnnamed();
    };
    tx.onabort = () => {
      restore();
      refused(tx.error ? tx.error.name : '');
    };
  }

  // A picked file, checked by the page: held until a record names it.
  function addPicked(blob) {
    const id = crypto.randomUUID ? crypto.randomUUID()
                                 : Date.now().toString(16) + Math.random().toString(16).slice(2);
    const key = 'media-' + id;
    pending.set(key, blob);
    return key;
  }
  const hasMedia = (key) => media.has(key) || pending.has(key);
  const blob = (key) => media.get(key) || pending.get(key) || null;
  function url(key) {
    if (urls.has(key)) return urls.get(key);
    const held = blob(key);
    if (!held) return null;
    const u = URL.createObjectURL(held);
    urls.set(key, u);
    return u;
  }

  return { open, read, hasMedia, blob, write, addPicked, url };
})();
