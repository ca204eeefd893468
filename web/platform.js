// The page side of the web backend: what the C++ (src/platform/web/) asks the browser for.
//
// CallStageWeb holds one part per service: dom (the scene's elements), screen (the stage),
// camera, permission, audio, share, ads (test ads on screen), the log with its developer
// panel, and the frame statistics. The C++ calls in through the page calls of
// src/platform/web/page_calls.js; the page calls the C++ back through CallStageWeb.app, which
// those hand over once the app runs.
'use strict';

const CallStageWeb = (() => {
  const $ = (id) => document.getElementById(id);

  // ---- Log: the trace's lines, to the console and the developer panel.
  const kLogLines = 200;
  const logLines = [];
  const consoleOf = { log: 'log', warn: 'warn', error: 'error', call: 'debug', event: 'debug', state: 'debug' };
  function log(kind, line) {
    console[consoleOf[kind] || 'log'](line);
    logLines.push({ kind, line });
    if (logLines.length > kLogLines) logLines.shift();
    const panel = $('cs-devpanel');
    if (panel && !panel.hidden) renderDevPanel();
  }
  // A line of the page's own, written to the engine's trace so it reads like the others.
  function warn(text) {
    if (CallStageWeb.app) {
      CallStageWeb.app.warn(text);
    } else {
      log('warn', 'web: ' + text);
    }
  }
  function renderDevPanel() {
    const list = $('cs-devlog');
    list.replaceChildren(...logLines.map(({ kind, line }) => {
      const row = document.createElement('li');
      row.className = 'cs-log-' + kind;
      row.textContent = line;
      return row;
    }));
    list.scrollTop = list.scrollHeight;
  }
  // The developer panel opens with the scene's developer-only controls, and closes alone
  // (so it covers nothing while they are used) or with them.
  function toggleDevPanel() {
    const panel = $('cs-devpanel');
    panel.hidden = !panel.hidden;
    document.documentElement.classList.toggle('cs-dev', !panel.hidden);
    if (!panel.hidden) renderDevPanel();
  }
  function closeDevPanel() {
    $('cs-devpanel').hidden = true;
  }

  // ---- Screen: the stage the scene is drawn on, in CSS pixels; its size is cached and
  // updated by a ResizeObserver, so a frame never forces a layout to read it.
  const stageSize = { width: 360, height: 740 };
  const screen = {
    stageWidth: () => stageSize.width,
    stageHeight: () => stageSize.height,
    width: () => Math.round(stageSize.width * (window.devicePixelRatio || 1)),
    height: () => Math.round(stageSize.height * (window.devicePixelRatio || 1)),
    observe(element) {
      const measure = () => {
        stageSize.width = element.clientWidth;
        stageSize.height = element.clientHeight;
      };
      measure();
      new ResizeObserver(measure).observe(element);
    },
  };

  // ---- DOM: one element per scene object with a rectangle, ids given by the C++.
  const elements = new Map();
  let focusCheck = true;  // whether the focus may have been left on nothing
  // Parts of an element that are not children objects, kept in this order under them.
  const partRank = { fill: 0, raw: 1, text: 2, label: 3, input: 4 };
  function part(id, name, tag) {
    const entry = elements.get(id);
    if (entry.parts[name]) return entry.parts[name];
    if (name !== 'fill') pictures.leave(entry);
    const node = document.createElement(tag);
    node.className = 'cs-' + name;
    node.dataset.rank = partRank[name];
    let before = entry.el.firstChild;
    while (before && before.dataset && before.dataset.rank !== undefined &&
           Number(before.dataset.rank) < partRank[name]) {
      before = before.nextSibling;
    }
    entry.el.insertBefore(node, before);
    entry.parts[name] = node;
    return node;
  }
  // A picture of the app's assets. The engine lets only plain names through; the name is
  // escaped all the same, so it stays one path segment and one CSS string.
  const assetUrl = (name) => 'assets/' + encodeURIComponent(name) + '.svg';
  const cssUrl = (url) => 'url("' + CSS.escape(url) + '")';
  const channel = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  // A single-precision number from the C++ as CSS writes it: 1.18, not 1.1799999475479126.
  const cssNumber = (v) => String(Number(v.toPrecision(7)));

  // ---- Motion and announcements.
  // Whether the user asks for reduced motion, kept as it changes: pulses read it every frame.
  const motionQuery = window.matchMedia('(prefers-reduced-motion: reduce)');
  let reducedMotion = motionQuery.matches;
  motionQuery.addEventListener('change', () => { reducedMotion = motionQuery.matches; });
  const kGentleScale = 1.02;
  const gentle = (scale) => Math.min(kGentleScale, Math.max(1 / kGentleScale, scale));
  // The page's live region: what is written here is read out by screen readers.
  function announce(text) {
    $('cs-live').textContent = text;
  }

  // ---- Dialogs: while one is open, everything else on the page is inert; closing gives the
  // focus back to where it was (or to the screen's heading when that is gone).
  const modal = (() => {
    const stack = [];
    const regions = () => [$('cs-scene'), $('cs-share'), $('cs-devpanel'), ...$('cs-ads').children];
    function apply() {
      const top = stack.at(-1);
      for (const el of regions()) el.inert = Boolean(top) && el !== top.dialog;
    }
    // Tab and Shift+Tab go round the dialog's own controls.
    document.addEventListener('keydown', (event) => {
      const top = stack.at(-1);
      if (!top || event.key !== 'Tab') return;
      const controls = [...top.dialog.querySelectorAll('button, [href], input, [tabindex]:not([tabindex="-1"])')]
        .filter((el) => !el.disabled && el.checkVisibility());
      if (controls.length === 0) return;
      const at = controls.indexOf(document.activeElement);
      const next = event.shiftKey ? (at <= 0 ? controls.length - 1 : at - 1)
                                  : (at < 0 || at === controls.length - 1 ? 0 : at + 1);
      event.preventDefault();
      controls[next].focus();
    });
    return {
      open: () => stack.length > 0,
      show(dialog, focus) {
        if (!stack.some((entry) => entry.dialog === dialog)) {
          stack.push({ dialog, returnTo: document.activeElement });
        }
        apply();
        focus.focus();
      },
      hide(dialog) {
        const index = stack.findIndex((entry) => entry.dialog === dialog);
        if (index < 0) return;
        const [{ returnTo }] = stack.splice(index, 1);
        apply();
        if (returnTo && returnTo.isConnected && returnTo.checkVisibility()) {
          returnTo.focus({ preventScroll: true });
        } else {
          focusCheck = true;
          dom.settleFocus();
        }
      },
    };
  })();

  // An element moved or scaled a second time is one the app animates: it gets a compositing
  // layer of its own, so that a move repaints nothing.
  function moved(entry) {
    entry.moves = (entry.moves || 0) + 1;
    if (entry.moves === 2) entry.el.style.willChange = 'transform, translate';
  }

  // The element's transform and colour as style: rotation in degrees about x, y and z
  // (counter-clockwise on screen, as on the phone; CSS turns clockwise) and scale in x and y;
  // a sprite tinted by the colour (the colour's alpha as the sprite's opacity), or the colour.
  function styleTransform(entry) {
    const { rx, ry, rz, sx, sy } = entry.turn;
    const parts = [];
    if (rx) parts.push(`rotateX(${cssNumber(rx)}deg)`);
    if (ry) parts.push(`rotateY(${cssNumber(ry)}deg)`);
    if (rz) parts.push(`rotate(${cssNumber(-rz)}deg)`);
    if (sx !== 1 || sy !== 1) parts.push(`scale(${cssNumber(sx)}, ${cssNumber(sy)})`);
    entry.el.style.transform = parts.join(' ');
  }
  function styleColour(entry) {
    const [r, g, b, a] = entry.colour;
    const s = entry.parts.fill.style;
    if (entry.sprite) {
      s.backgroundColor = `rgb(${r}, ${g}, ${b})`;
      s.opacity = String(a);
    } else {
      s.backgroundColor = `rgba(${r}, ${g}, ${b}, ${a})`;
    }
  }
  // Pictures that change on every frame are drawn by a worker instead (pictures.js).
  const pictures = CallStagePictures.create({
    warn,
    restyle(entry) {
      if (entry.turn) styleTransform(entry);
      if (entry.colour) styleColour(entry);
    },
    spriteUrl: assetUrl,
  });

  const dom = {
    root: null,
    part,
    create(id, parent, button, name) {
      const el = document.createElement(button ? 'button' : 'div');
      if (button) {
        el.type = 'button';
        el.addEventListener('click', () => CallStageWeb.app.press(id));
      }
      el.dataset.name = name;
      el.className = 'cs-obj';
      if (parent) pictures.leave(elements.get(parent));
      (parent ? elements.get(parent).el : dom.root).appendChild(el);
      elements.set(id, { el, parts: {}, classes: '' });
    },
    remove(id) {
      const entry = elements.get(id);
      if (!entry) return;
      pictures.forget(entry);
      entry.el.remove();
      elements.delete(id);
    },
    clear() {
      pictures.clear();
      dom.root.replaceChildren();
      elements.clear();
      focusCheck = true;
    },
    // After each drawn frame: a focus left on nothing (a new scene, a hidden panel) moves to
    // the screen's heading, unless a dialog holds it.
    settleFocus() {
      if (!focusCheck) return;
      focusCheck = false;
      const focused = document.activeElement;
      if (modal.open() || (focused && focused !== document.body && focused.isConnected &&
                           focused.checkVisibility())) {
        return;
      }
      const heading = [...dom.root.querySelectorAll('[role=heading][aria-level="1"]')]
        .find((el) => el.checkVisibility());
      if (heading) heading.focus({ preventScroll: true });
    },
    visible(id, visible) {
      const entry = elements.get(id);
      entry.el.hidden = !visible;
      if (!visible) focusCheck = true;
      if (visible && entry.live) announce(entry.el.textContent);
    },
    // A move without a resize is drawn as a translation from where the element was laid
    // out, which the browser does without laying the page out again (the caller's picture
    // drifts on every frame of the call).
    box(id, x, y, w, h) {
      const entry = elements.get(id);
      const s = entry.el.style;
      const laid = entry.box;
      if (laid && laid.w === w && laid.h === h) {
        s.translate = x === laid.x && y === laid.y ? '' : `${x - laid.x}px ${y - laid.y}px`;
        moved(entry);
        return;
      }
      entry.box = { x, y, w, h };
      pictures.resized(entry);
      s.translate = '';
      s.left = x + 'px';
      s.top = y + 'px';
      s.width = w + 'px';
      s.height = h + 'px';
    },
    // Style classes with a meaning for assistive technology: "heading" (the screen's
    // top-level heading), "subheading" (a heading inside it), "busy" (waiting for
    // something), "live" (announced when shown), "pulse" (held gentle with reduced motion).
    classes(id, classes) {
      const entry = elements.get(id);
      const el = entry.el;
      pictures.reset(entry);  // the fill's style may change with them
      el.className = 'cs-obj' + (classes ? ' ' + classes : '');
      const level = el.classList.contains('heading') ? 1 : el.classList.contains('subheading') ? 2 : 0;
      if (level) {
        el.setAttribute('role', 'heading');
        el.setAttribute('aria-level', String(level));
        el.tabIndex = -1;  // focus lands on the top-level one when the screen changes
      } else if (el.getAttribute('role') === 'heading') {
        el.removeAttribute('role');
        el.removeAttribute('aria-level');
        el.removeAttribute('tabindex');
      }
      el.toggleAttribute('aria-busy', el.classList.contains('busy'));
      if (el.hasAttribute('aria-busy')) el.setAttribute('aria-busy', 'true');
      entry.live = el.classList.contains('live');
      entry.pulse = el.classList.contains('pulse');
    },
    // Rotation in degrees about x, y and z and scale in x and y (styleTransform).
    transform(id, rx, ry, rz, sx, sy) {
      const entry = elements.get(id);
      if (entry.pulse && reducedMotion) {
        sx = gentle(sx);
        sy = gentle(sy);
      }
      entry.turn = { rx, ry, rz, sx, sy };
      if (pictures.changed(entry, 'turn')) return;
      styleTransform(entry);
      moved(entry);
    },
    text(id, text, size) {
      const node = part(id, 'text', 'span');
      node.textContent = text;
      node.style.fontSize = size + 'px';
      const entry = elements.get(id);
      if (entry.live && !entry.el.hidden) announce(text);
    },
    label(id, label) {
      part(id, 'label', 'span').textContent = label;
    },
    // A picture of the app's assets, tinted by the element's colour (tint), or none: a
    // solid colour.
    sprite(id, sprite) {
      const entry = elements.get(id);
      const fill = part(id, 'fill', 'i');
      const s = fill.style;
      pictures.reset(entry);
      entry.sprite = sprite;
      entry.colour = null;
      const url = sprite ? cssUrl(assetUrl(sprite)) : '';
      s.backgroundImage = s.webkitMaskImage = s.maskImage = url;
      s.backgroundBlendMode = sprite ? 'multiply' : '';
      s.opacity = '';
    },
    // The image's colour; all four channels apply. With reduced motion a pulsing element
    // keeps its first colour: no flashing.
    tint(id, r, g, b, a) {
      const entry = elements.get(id);
      if (entry.pulse && reducedMotion && entry.colour) return;
      entry.colour = [channel(r), channel(g), channel(b), Math.min(1, Math.max(0, a))];
      if (pictures.changed(entry, 'colour')) return;
      styleColour(entry);
    },
    // What the named element shows (for tests): { canvas, rotation, scale, colour }.
    drawn(name) {
      const entry = [...elements.values()].find((e) => e.el.dataset.name === name);
      return entry ? pictures.drawn(entry) : null;
    },
    // The camera's live picture (texture > 0), else the placeholder picture.
    raw(id, texture, placeholder) {
      const holder = part(id, 'raw', 'div');
      const stream = texture ? camera.stream(texture) : null;
      if (stream) {
        const video = document.createElement('video');
        video.muted = true;
        video.autoplay = true;
        video.playsInline = true;
        video.srcObject = stream;
        holder.replaceChildren(video);
        video.play().catch(() => {});
      } else if (placeholder) {
        const img = document.createElement('img');
        img.alt = '';
        img.src = assetUrl(placeholder);
        holder.replaceChildren(img);
      } else {
        holder.replaceChildren();
      }
    },
  };

  // ---- Camera permission: the Permissions API where it answers, else what getUserMedia
  // last said. A request opens the browser's prompt and is not awaited.
  const permission = {
    state: 'prompt',
    async init() {
      try {
        const status = await navigator.permissions.query({ name: 'camera' });
        permission.state = status.state;
        status.addEventListener('change', () => {
          permission.state = status.state;
          if (status.state === 'granted') camera.refresh();
        });
      } catch {
        // No Permissions API for the camera: labels are only shown once access is granted.
        const devices = await camera.enumerate();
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
        camera.refresh();
      }, (error) => {
        if (error.name === 'NotAllowedError') permission.state = 'denied';
        warn('web: camera permission not given (' + error.name + ')');
      });
    },
  };

  // ---- Camera: video inputs with their facing, and one getUserMedia stream per texture.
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
      } catch {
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
      navigator.mediaDevices.getUserMedia({ video, audio: false }).then((stream) => {
        if (t.closed || !t.started || opening !== t.opening) {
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
        probe.play().catch(() => {});
        t.probe = probe;
      }, (error) => {
        if (error.name === 'NotAllowedError') permission.state = 'denied';
        warn(`web: camera '${t.device.name}' unavailable (${error.name}); the placeholder picture stays`);
      });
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
  };

  // ---- Audio: decoded clips, sources, and the analyser on channel 0 of the mix.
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
      // Browsers start audio only after a gesture on the page.
      const resume = () => {
        if (audio.ctx.state !== 'running') audio.ctx.resume().catch(() => {});
      };
      for (const type of ['pointerdown', 'keydown', 'touchend']) {
        window.addEventListener(type, resume, { capture: true, passive: true });
      }
    },
    // Fetches and decodes every sound (Ogg Opus) not fetched yet.
    fetchAll() {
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

  // ---- Share: the system sheet with the text alone, else a panel showing the text.
  const share = {
    text(text) {
      if (navigator.share) {
        navigator.share({ text }).catch((error) => {
          if (error.name !== 'AbortError') share.panel(text);
        });
      } else {
        share.panel(text);
      }
    },
    panel(text) {
      const panel = $('cs-share');
      $('cs-share-text').textContent = text;
      $('cs-share-copy').textContent = 'Copy';
      panel.hidden = false;
      modal.show(panel, $('cs-share-copy'));
    },
    close() {
      const panel = $('cs-share');
      if (panel.hidden) return;
      panel.hidden = true;
      modal.hide(panel);
    },
    async copy() {
      const text = $('cs-share-text').textContent;
      try {
        await navigator.clipboard.writeText(text);
      } catch {
        const range = document.createRange();
        range.selectNodeContents($('cs-share-text'));
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        document.execCommand('copy');
      }
      $('cs-share-copy').textContent = 'Copied';
    },
  };

  function openUrl(url) {
    window.open(url, '_blank', 'noopener');
  }

  // ---- Frame statistics, read by the speed script and the tests.
  const stats = { frames: 0, firstFrameAt: 0 };
  function frameDone() {
    if (stats.frames === 0) {
      stats.firstFrameAt = performance.now();
      document.documentElement.dataset.ready = 'true';
      $('cs-loader').hidden = true;
      // The sounds come after what the first frame needs.
      if (audio.ctx) audio.fetchAll();
    }
    pictures.flush();
    dom.settleFocus();
    stats.frames += 1;
  }

  // The loading screen's last word; `retry` offers a Retry button (a download that failed
  // may work the next time), which loads the page again.
  function fatal(message, { retry = false } = {}) {
    const loader = $('cs-loader');
    loader.hidden = false;
    loader.classList.add('cs-failed');
    $('cs-loader-message').textContent = message;
    const again = $('cs-retry');
    again.hidden = !retry;
    if (retry) {
      again.onclick = () => location.reload();
      again.focus();
    }
    console.error('CallStage: ' + message);
  }

  // Everything the first frame needs: the stage, the camera list and permission, the sounds.
  async function init(soundNames) {
    dom.root = $('cs-scene');
    screen.observe(dom.root);
    await Promise.all([permission.init(), camera.refresh()]);
    audio.init(soundNames);
    $('cs-share-copy').addEventListener('click', share.copy);
    $('cs-share-close').addEventListener('click', share.close);
    $('cs-devpanel-close').addEventListener('click', closeDevPanel);
    window.addEventListener('keydown', (event) => {
      if (event.key === '`') toggleDevPanel();
      if (event.key === 'Escape') share.close();
    });
    if (location.hash === '#dev') toggleDevPanel();
    if (navigator.mediaDevices && navigator.mediaDevices.addEventListener) {
      navigator.mediaDevices.addEventListener('devicechange', () => camera.refresh());
    }
  }

  return { init, log, warn, screen, dom, permission, camera, audio, share, openUrl, frameDone,
           fatal, stats, modal, ads: null, app: null, toggleDevPanel };
})();
window.CallStageWeb = CallStageWeb;
