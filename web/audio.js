// CallStageWeb.audio: Web Audio playback of the app's sounds (Ogg Opus, decoded by the
// browser), one main voice and any one-shots per source, and an analyser on channel 0 of the
// mix for the spectrum. Browsers start audio only after a gesture on the page, and a hidden
// page is silent (device.js).
'use strict';

CallStageWeb.audio = (() => {
  const { warn, failed } = CallStageWeb;
  const audio = {
    ctx: null,
    running: false,   // the context's state, kept by its statechange events
    master: null,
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
      audio.master.connect(audio.ctx.destination);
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
      const resume = () => {
        if (audio.ctx.state !== 'running') audio.ctx.resume().catch(failed('starting the sound'));
      };
      for (const type of ['pointerdown', 'keydown', 'touchend']) {
        window.addEventListener(type, resume, { capture: true, passive: true });
      }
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
        });
        voice.node = node;
        node.start();
        audio.playing += 1;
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
    },
    // The latest samples of channel 0 into `out`; false, with `out` as it was, while the mix
    // is silent: nothing plays, or the context is suspended.
    read(out) {
      const a = audio.analyser;
      if (!a || !audio.running || audio.playing === 0) return false;
      if (audio.analysed !== out.length) a.fftSize = audio.analysed = out.length;
      a.getFloatTimeDomainData(out);
      return true;
    },
  };
  return audio;
})();
