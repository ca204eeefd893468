// CallStageWeb.recorder: a line recorded with the microphone through MediaRecorder, for at most
// the seconds the app asks (it stops itself then). Opening the microphone asks the browser, which
// asks the user the first time. What was recorded must decode and hold sound (picked_file.js
// decodes it as it does a picked sound); it is then held in the storage until a record names it.
// The result goes back to the app: the stored sound and its length, or the problem ("denied",
// "empty", "unplayable"), which the app words for the user. The page's root element carries
// data-recording while the microphone records.
'use strict';

CallStageWeb.recorder = (() => {
  const kSilence = 0.001;  // the loudest sample of a recording in which nothing was heard
  let take = null;  // the recording under way: { stream, recorder, timer, dropped }
  const report = (media, milliseconds, problem) => CallStageWeb.app.recorded(media, milliseconds, problem);
  const release = (t) => {
    clearTimeout(t.timer);
    delete document.documentElement.dataset.recording;
    if (t.stream) t.stream.getTracks().forEach((track) => track.stop());
  };

  async function result(blob) {
    if (blob.size === 0) return ['', 0, 'empty'];
    const decoded = await CallStageWeb.pickedFile.decodedSound(blob);
    if (!decoded) return ['', 0, 'unplayable'];
    let loudest = 0;
    for (let c = 0; c < decoded.numberOfChannels; ++c) {
      for (const v of decoded.getChannelData(c)) loudest = Math.max(loudest, Math.abs(v));
    }
    if (loudest < kSilence) return ['', 0, 'empty'];
    return [CallStageWeb.storage.addPicked(blob), Math.floor(decoded.duration * 1000), ''];
  }

  async function start(maxSeconds) {
    const mine = { stream: null, recorder: null, timer: 0, dropped: false };
    take = mine;
    try {
      mine.stream = await navigator.mediaDevices.getUserMedia({ audio: true });
    } catch (error) {
      if (mine.dropped) return;
      take = null;
      report('', 0, 'denied');
      return;
    }
    if (mine.dropped) {
      release(mine);
      return;
    }
    const chunks = [];
    mine.recorder = new MediaRecorder(mine.stream);
    mine.recorder.ondataavailable = (event) => { if (event.data.size > 0) chunks.push(event.data); };
    mine.recorder.onstop = async () => {
      release(mine);
      if (mine.dropped) return;
      report(...await result(new Blob(chunks, { type: mine.recorder.mimeType })));
    };
    mine.recorder.start();
    document.documentElement.dataset.recording = 'on';
    mine.timer = setTimeout(stop, maxSeconds * 1000);
  }

  // Ends the recording under way; one stopped before the microphone opened holds nothing.
  function stop() {
    const mine = take;
    if (!mine) return;
    take = null;
    if (mine.recorder) {
      if (mine.recorder.state !== 'inactive') mine.recorder.stop();
      return;
    }
    mine.dropped = true;
    report('', 0, 'empty');
  }

  function cancel() {
    const mine = take;
    if (!mine) return;
    take = null;
    mine.dropped = true;
    if (mine.recorder && mine.recorder.state !== 'inactive') mine.recorder.stop();
    else release(mine);
  }

  return { start, stop, cancel };
})();
