// CallStageWeb.microphone: the microphone's input level, for hearing whether the user speaks
// (nothing is recorded or sent). Opening it asks the browser, which asks the user the first
// time; the answer goes back to the app. The level is the input's RMS over the analyser's
// latest samples, from 0 to 1.
'use strict';

CallStageWeb.microphone = (() => {
  let attempt = 0;  // an answer to an older open is dropped
  let stream = null;
  let context = null;
  let analyser = null;
  let samples = null;
  const release = () => {
    if (stream) stream.getTracks().forEach((track) => track.stop());
    if (context) context.close();
    stream = context = analyser = samples = null;
  };
  return {
    async open() {
      const mine = ++attempt;
      try {
        if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) throw new Error('none');
        const opened = await navigator.mediaDevices.getUserMedia({ audio: true });
        if (mine !== attempt) {
          opened.getTracks().forEach((track) => track.stop());
          return;
        }
        stream = opened;
        context = new AudioContext();
        context.resume();
        analyser = context.createAnalyser();
        analyser.fftSize = 1024;
        context.createMediaStreamSource(stream).connect(analyser);
        samples = new Float32Array(analyser.fftSize);
        CallStageWeb.app.microphone('');
      } catch (error) {
        if (mine !== attempt) return;
        release();
        CallStageWeb.app.microphone(error.name === 'NotAllowedError'
          ? 'The microphone is not allowed.' : 'No microphone could be opened.');
      }
    },
    close() {
      ++attempt;
      release();
    },
    level() {
      if (!analyser) return 0;
      analyser.getFloatTimeDomainData(samples);
      let sum = 0;
      for (const v of samples) sum += v * v;
      return Math.min(1, Math.sqrt(sum / samples.length));
    },
  };
})();
