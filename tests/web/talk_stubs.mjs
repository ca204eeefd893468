// Speech synthesis and the microphone, stubbed in the page for the browser tests: an init
// script (run before the app's scripts) that replaces window.speechSynthesis and
// SpeechSynthesisUtterance, and getUserMedia for audio. The stub's voices are fixed; an
// utterance starts at once and ends only when the test calls window.talkStub.end(), so the
// test decides when the caller has finished speaking. The microphone is a tone whose loudness
// the test sets (window.talkStub.setLevel), through a real analyser; window.talkStub.addVoice
// lists a voice late, as a browser does once its voices have loaded; `microphone: 'denied'`
// refuses it as a user who says no. Every utterance is kept in window.talkStub.spoken.
export function talkStub({ voices = [{ name: 'Test Voice', lang: 'en-US' }, { name: 'Voix de test', lang: 'fr-FR' }],
                           microphone = 'granted' } = {}) {
  const init = ([voices, microphone]) => {
    const stub = { spoken: [], current: null, opened: 0, level: 0 };
    window.talkStub = stub;
    window.SpeechSynthesisUtterance = class {
      constructor(text) { this.text = text; }
    };
    const synth = Object.assign(new EventTarget(), {
      getVoices: () => voices.map((v) => ({ ...v })),
      speak(u) {
        stub.spoken.push({ text: u.text, voice: u.voice ? u.voice.name : null, rate: u.rate, pitch: u.pitch });
        stub.current = u;
        setTimeout(() => u.onstart && u.onstart(), 0);
      },
      cancel() {
        const u = stub.current;
        stub.current = null;
        if (u && u.onerror) u.onerror({ error: 'interrupted' });
      },
    });
    Object.defineProperty(window, 'speechSynthesis', { value: synth, configurable: true });
    // A voice the browser lists late, as Chromium does once its voices have loaded.
    stub.addVoice = (voice) => {
      voices.push(voice);
      synth.dispatchEvent(new Event('voiceschanged'));
    };
    stub.end = () => {
      const u = stub.current;
      stub.current = null;
      if (u && u.onend) u.onend();
    };
    const getUserMedia = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
    navigator.mediaDevices.getUserMedia = async (constraints) => {
      if (!constraints || !constraints.audio) return getUserMedia(constraints);
      stub.opened += 1;
      if (microphone === 'denied') throw new DOMException('Permission denied', 'NotAllowedError');
      const context = new AudioContext();
      const tone = context.createOscillator();
      const gain = context.createGain();
      gain.gain.value = stub.level;
      const out = context.createMediaStreamDestination();
      tone.connect(gain).connect(out);
      tone.start();
      stub.setLevel = (level) => { stub.level = level; gain.gain.value = level; };
      return out.stream;
    };
    stub.setLevel = (level) => { stub.level = level; };
  };
  return `(${init})(${JSON.stringify([voices, microphone])})`;
}
