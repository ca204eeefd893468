// CallStageWeb.audio: Web Audio playback of the app's sounds (Ogg Opus, decoded by the
// browser) and of the sounds the storage keeps (a picked ringtone, a recorded line), one main voice and any one-shots per source, and an analyser on channel 0 of the
// mix for the spectrum, then the output gain (what is heard of the mix). Browsers start audio only after a gesture on the page, and a hidden
// page is silent (device.js). The context runs only while a voice plays: a second after the
// last one ends it is suspended, so that a silent screen (a countdown, the answered call) does
// not keep the audio thread rendering silence.
'use strict';

CallStageWeb.audio = (() => {
  const { warn, failed } = CallStageWeb;
  const kIdleMs = 1000;  // silence before the context is suspended
  let idleTimer = 0;
  const audio = {
    ctx: null,
    running: false,   // the context's state, kept by its statechange events
    hidden: false,    // the page is hidden: silent whatever plays
    master: null,
    heard: null,      // the output gain, after the analyser: muting leaves the spectrum whole
    analyser: null,
    analysed: 0,      // the analyser's fftSize, as last set
    playing: 0,       // voices started and not yet ended
    names: new Set(),
    buffers: new Map(),  // name -> Promise<AudioBuffer | null>, settled once fetched
    unfetched: [],       // [name, settle] of the sounds fetchAll has not asked for yet
    sources: new Map(),  // source id -> { main: voice | null, shots: Set<voice> }
    init(names) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        warn('web: this browser has no Web Audio; the app stays silent');
        return;
      }
      audio.ctx = new Context();
      const follow = () => { audio.running = audio.ctx.state === 'running'; };
      follow();
      audio.ctx.addEventListener('statechange', follow);
      audio.master = audio.ctx.createGain();
      audio.heard = audio.ctx.createGain();
      audio.master.connect(audio.heard).connect(audio.ctx.destination);
      const splitter = audio.ctx.createChannelSplitter(2);
      audio.master.connect(splitter);
      audio.analyser = audio.ctx.createAnalyser();
      audio.analyser.fftSize = 256;
      splitter.connect(audio.analyser, 0);
      // Known at once, fetched after the first frame (fetchAll): a sound played before it
      // has arrived starts when it has.
      for (const name of names) {
        audio.names.add(name);
        audio.buffers.set(name, new Promise((settle) => audio.unfetched.push([name, settle])));
      }
      for (const type of ['pointerdown', 'keydown', 'touchend']) {
        window.addEventListener(type, audio.settle, { capture: true, passive: true });
      }
    },
    // Runs the context while a voice plays on a shown page, and suspends it a while after
    // the last one has ended or at once when the page is hidden.
    settle() {
      const ctx = audio.ctx;
      if (!ctx) return;
      clearTimeout(idleTimer);
      if (!audio.hidden && audio.playing > 0) {
        if (ctx.state !== 'running') ctx.resume().catch(failed('starting the sound'));
      } else if (audio.hidden) {
        ctx.suspend().catch(failed('pausing the sound'));
      } else {
        idleTimer = setTimeout(() => {
          if (audio.playing === 0) ctx.suspend().catch(failed('pausing the sound'));
        }, kIdleMs);
      }
    },
    // The page is hidden (silent) or shown again.
    hide(hidden) {
      audio.hidden = hidden;
      audio.settle();
    },
    // Fetches and decodes every sound not fetched yet.
    fetchAll() {
      if (!audio.ctx) return;
      for (const [name, settle] of audio.unfetched.splice(0)) {
        settle(fetch('assets/' + name + '.ogg')
          .then((r) => {
            if (!r.ok) throw new Error('HTTP ' + r.status);
            return r.arrayBuffer();
          })
          .then((bytes) => audio.ctx.decodeAudioData(bytes))
          .catch((error) => {
            warn(`web: sound '${name}' could not be loaded (${error.message})`);
            return null;
          }));
      }
    },
    has: (name) => audio.names.has(name),
    // The AudioBuffer of a sound file's bytes; rejects when the browser cannot decode it.
    decode(bytes) {
      if (audio.ctx) return audio.ctx.decodeAudioData(bytes);
      const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
      if (!Offline) return Promise.reject(new Error('no Web Audio'));
      return new Offline(1, 1, 48000).decodeAudioData(bytes);
    },
    // Whether the storage keeps the sound `key`, which is then decoded to play by that name.
    stored(key) {
      if (audio.buffers.has(key)) return true;
      const blob = CallStageWeb.storage.blob(key);
      if (!audio.ctx || !blob) return false;
      audio.buffers.set(key, blob.arrayBuffer()
        .then(audio.decode)
        .catch((error) => {
          warn(`web: the stored sound '${key}' could not be decoded (${error.message})`);
          return null;
        }));
      return true;
    },
    slot(source) {
      if (!audio.sources.has(source)) audio.sources.set(source, { main: null, shots: new Set() });
      return audio.sources.get(source);
    },
    play(source, name, gain, loop, oneShot) {
      if (!audio.ctx) return;
      const slot = audio.slot(source);
      const voice = { node: null, stopped: false };
      if (oneShot) {
        slot.shots.add(voice);
      } else {
        audio.stopVoice(slot.main);
        slot.main = voice;
      }
      audio.buffers.get(name).then((buffer) => {
        if (!buffer || voice.stopped) return;
        const node = audio.ctx.createBufferSource();
        node.buffer = buffer;
        node.loop = loop;
        const volume = audio.ctx.createGain();
        volume.gain.value = gain;
        node.connect(volume).connect(audio.master);
        node.addEventListener('ended', () => {
          audio.playing -= 1;
          slot.shots.delete(voice);
          if (slot.main === voice) slot.main = null;
          audio.settle();
        });
        voice.node = node;
        node.start();
        audio.playing += 1;
        audio.settle();
        document.documentElement.dataset.lastSound = name;
      });
    },
    stopVoice(voice) {
      if (!voice) return;
      voice.stopped = true;
      if (voice.node) voice.node.stop();
    },
    stop(source) {
      const slot = audio.sources.get(source);
      if (!slot) return;
      audio.stopVoice(slot.main);
      slot.shots.forEach(audio.stopVoice);
      audio.sources.delete(source);
      audio.settle();  // a voice stopped before its sound arrived never plays, nor ends
    },
    outputGain(gain) {
      if (audio.heard) audio.heard.gain.value = gain;
      document.documentElement.dataset.outputGain = String(gain);
    },
    // The latest samples of channel 0 into `out`; false, with `out` as it was, while the mix
    // is silent: nothing plays, or the context is suspended. A scene that reads them may move
    // to the sound: the frame loop keeps every frame.
    read(out) {
      const a = audio.analyser;
      if (!a || !audio.running || audio.playing === 0) return false;
      if (audio.analysed !== out.length) a.fftSize = audio.analysed = out.length;
      a.getFloatTimeDomainData(out);
      CallStageWeb.frames.busy();
      return true;
    },
  };
  return audio;
})();
