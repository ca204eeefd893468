// CallStageWeb.speech: the browser's speech synthesis. It lists the voices, tells the page's
// language, and speaks one utterance at a time; the utterance's start and end go back to the
// app under the id the app gave it. An utterance silenced or replaced reports nothing more.
// A browser may list its voices only some time after the page loads: the app is told when
// they change.
'use strict';

CallStageWeb.speech = (() => {
  const synth = window.speechSynthesis;
  let current = 0;
  const report = (id, ended) => {
    if (id !== current) return;
    if (ended) current = 0;
    CallStageWeb.app.speech(id, ended);
  };
  const speech = {
    voices() {
      return synth ? synth.getVoices().map((v) => ({ name: v.name, lang: v.lang })) : [];
    },
    language() {
      return navigator.language || 'en-US';
    },
    say(id, text, name, rate, pitch) {
      current = id;
      if (!synth) {
        report(id, true);
        return;
      }
      const utterance = new SpeechSynthesisUtterance(text);
      const voice = synth.getVoices().find((v) => v.name === name);
      if (voice) {
        utterance.voice = voice;
        utterance.lang = voice.lang;
      }
      utterance.rate = rate;
      utterance.pitch = pitch;
      utterance.onstart = () => report(id, false);
      // A voice that fails ends its line too, so the caller goes on.
      utterance.onend = utterance.onerror = () => report(id, true);
      synth.speak(utterance);
    },
    cancel() {
      current = 0;
      if (synth) synth.cancel();
    },
  };
  if (synth) {
    synth.addEventListener('voiceschanged', () => CallStageWeb.app && CallStageWeb.app.speechVoices());
    synth.getVoices();  // starts the loading where the browser loads them late
  }
  return speech;
})();
