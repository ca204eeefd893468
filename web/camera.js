// CallStageWeb.permission and CallStageWeb.camera: the camera permission (the Permissions API
// where it answers, else what getUserMedia last said; a request opens the browser's prompt and
// is not awaited), the video inputs with their facing, and one getUserMedia stream per
// texture, whose size and playing state go to the app.
'use strict';

CallStageWeb.permission = (() => {
  const { warn } = CallStageWeb;
  const permission = {
    state: 'prompt',
    async init() {
      try {
        const status = await navigator.permissions.query({ name: 'camera' });
        permission.state = status.state;
        status.addEventListener('change', () => {
          permission.state = status.state;
          if (status.state === 'granted') CallStageWeb.camera.refresh();
        });
      } catch {
        // No Permissions API for the camera: labels are only shown once access is granted.
        const devices = await CallStageWeb.camera.enumerate();
        if (devices.some((d) => d.label)) permission.state = 'granted';
      }
    },
    granted: () => permission.state === 'granted',
    request() {
      if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
        warn('web: this browser gives no camera access');
        return;
      }
      navigator.mediaDevices.getUserMedia({ video: true, audio: false }).then((stream) => {
        stream.getTracks().forEach((t) => t.stop());
        permission.state = 'granted';
        CallStageWeb.camera.refresh();
      }, (error) => {
        if (error.name === 'NotAllowedError') permission.state = 'denied';
        warn('web: camera permission not given (' + error.name + ')');
      });
    },
  };
  return permission;
})();

CallStageWeb.camera = (() => {
  const { warn, failed, permission } = CallStageWeb;
  function facingOf(device) {
    const modes = (device.getCapabilities && device.getCapabilities().facingMode) || [];
    if (modes.includes('user')) return true;
    if (modes.includes('environment')) return false;
    if (/front|user|face|selfie/i.test(device.label)) return true;
    if (/back|rear|environment|world/i.test(device.label)) return false;
    return true;  // a camera whose facing cannot be told faces the user, as on a laptop
  }
  const textures = new Map();
  let nextTexture = 1;
  const camera = {
    list: [],
    async enumerate() {
      if (!navigator.mediaDevices || !navigator.mediaDevices.enumerateDevices) return [];
      try {
        return (await navigator.mediaDevices.enumerateDevices()).filter((d) => d.kind === 'videoinput');
      } catch (error) {
        failed('listing the cameras')(error);
        return [];
      }
    },
    async refresh() {
      const inputs = await camera.enumerate();
      camera.list = inputs.map((d, i) => ({
        name: d.label || 'Camera ' + (i + 1),
        front: facingOf(d),
        deviceId: d.deviceId,
      }));
    },
    devices: () => camera.list.map(({ name, front }) => ({ name, front })),
    open(name, width, height) {
      const device = camera.list.find((d) => d.name === name);
      if (!device) return 0;
      const id = nextTexture++;
      textures.set(id, { device, width, height, stream: null, started: false, closed: false, opening: 0 });
      return id;
    },
    play(id) {
      const t = textures.get(id);
      if (!t || t.started) return;
      t.started = true;
      const report = (w, h, live) => CallStageWeb.app.camera(id, w, h, live);
      if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
        warn('web: this browser gives no camera access; the placeholder picture stays');
        return;
      }
      const video = { width: { ideal: t.width }, height: { ideal: t.height } };
      if (t.device.deviceId) video.deviceId = { exact: t.device.deviceId };
      const opening = ++t.opening;  // a stream that arrives after a stop or a later play is dropped
      const stale = () => t.closed || !t.started || opening !== t.opening;
      // Asked for once the engine's frame is over: a camera stopped in the frame that played
      // it (a screen that shows no camera from its start) is never opened.
      queueMicrotask(() => !stale() && navigator.mediaDevices.getUserMedia({ video, audio: false }).then((stream) => {
        if (stale()) {
          stream.getTracks().forEach((track) => track.stop());
          return;
        }
        t.stream = stream;
        permission.state = 'granted';
        const track = stream.getVideoTracks()[0];
        track.addEventListener('ended', () => report(0, 0, false));
        // The actual size is the playing video's; the settings give it early.
        const settings = track.getSettings();
        report(settings.width || 0, settings.height || 0, true);
        const probe = document.createElement('video');
        probe.muted = true;
        probe.srcObject = stream;
        probe.addEventListener('resize', () => {
          if (!t.closed && probe.videoWidth) report(probe.videoWidth, probe.videoHeight, true);
        });
        probe.play().catch(failed("measuring the camera's picture"));
        t.probe = probe;
      }, (error) => {
        if (error.name === 'NotAllowedError') permission.state = 'denied';
        warn(`web: camera '${t.device.name}' unavailable (${error.name}); the placeholder picture stays`);
      }));
    },
    // Turns the camera off: the stream's tracks end; a later play opens a new stream.
    stop(id) {
      const t = textures.get(id);
      if (!t || !t.started) return;
      t.started = false;
      if (t.stream) t.stream.getTracks().forEach((track) => track.stop());
      if (t.probe) t.probe.srcObject = null;
      t.stream = null;
      t.probe = null;
    },
    stream: (id) => (textures.get(id) || {}).stream || null,
    close(id) {
      const t = textures.get(id);
      if (!t) return;
      t.closed = true;
      if (t.stream) t.stream.getTracks().forEach((track) => track.stop());
      if (t.probe) t.probe.srcObject = null;
      textures.delete(id);
    },
    init() {
      if (navigator.mediaDevices && navigator.mediaDevices.addEventListener) {
        navigator.mediaDevices.addEventListener('devicechange', () => camera.refresh());
      }
      return camera.refresh();
    },
  };
  return camera;
})();
