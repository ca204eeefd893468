// The C++ -> page calls declared in page_calls.h, as an Emscripten JavaScript library
// (linked with --js-library): each passes its arguments on to the page's CallStageWeb, and
// js_app_connect hands the page its way back in. Strings are marshalled here and nowhere else.
'use strict';

mergeInto(LibraryManager.library, {
  // A string for the C++, malloc'd (the caller frees it), or null for null. A lone UTF-16
  // surrogate (half a character, as a keyboard or a paste can leave) becomes U+FFFD: encoded
  // as it is, it would swallow the character after it.
  $csNewString__deps: ['malloc'],
  $csNewString: function(text) {
    if (text == null) return 0;
    text = text.toWellFormed ? text.toWellFormed()
      : text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },
  // Calls `call` with each of `texts` as a UTF-8 string for the C++, freed afterwards.
  $csWithStrings__deps: ['$csNewString', 'free'],
  $csWithStrings: function(texts, call) {
    const pointers = texts.map(csNewString);
    try {
      return call(...pointers);
    } finally {
      pointers.forEach((pointer) => _free(pointer));
    }
  },
  $csJson: function(pointer) { return JSON.parse(UTF8ToString(pointer)); },

  js_frame_done: function() { return CallStageWeb.frameDone(); },
  js_fatal: function(message) { return CallStageWeb.fatal(UTF8ToString(message)); },
  js_app_connect__deps: ['$csWithStrings'],
  js_app_connect: function() {
    CallStageWeb.app = {
      tick: (timestamp) => _cs_web_tick(timestamp),
      press: (element) => _cs_web_press(element),
      camera: (texture, width, height, live) => _cs_web_camera(texture, width, height, live ? 1 : 0),
      adClose: () => _cs_web_ad_close(),
      text: (element, value) => csWithStrings([value], (v) => _cs_web_text(element, v)),
      choice: (element, index) => _cs_web_choice(element, index),
      picked: (element, name, media, width, height, error) =>
        csWithStrings([name, media, error], (n, m, e) => _cs_web_picked(element, n, m, width, height, e)),
      back: () => _cs_web_back(),
      storageFailed: (key, problem, detail) => csWithStrings([key, problem, detail], _cs_web_storage_failed),
      videoUnplayable: (key) => csWithStrings([key], _cs_web_video_unplayable),
      reducedMotion: (on) => _cs_web_reduced_motion(on ? 1 : 0),
      speech: (id, ended) => _cs_web_speech(id, ended ? 1 : 0),
      microphone: (problem) => csWithStrings([problem], _cs_web_microphone),
      warn: (line) => csWithStrings([line], _cs_web_warn),
      step: (frames, seconds) => _cs_web_step(frames, seconds),
    };
  },

  js_frames_start: function() { return CallStageWeb.frames.start(); },

  js_log_line: function(kind, line) { return CallStageWeb.log(UTF8ToString(kind), UTF8ToString(line)); },

  js_screen_width: function() { return CallStageWeb.screen.width(); },
  js_screen_height: function() { return CallStageWeb.screen.height(); },
  js_stage_width: function() { return CallStageWeb.screen.stageWidth(); },
  js_stage_height: function() { return CallStageWeb.screen.stageHeight(); },
  js_device_pixel_ratio: function() { return window.devicePixelRatio || 1; },

  js_dom_create: function(id, parent, button, name) { return CallStageWeb.dom.create(id, parent, !!button, UTF8ToString(name)); },
  js_dom_remove: function(id) { return CallStageWeb.dom.remove(id); },
  js_dom_clear: function() { return CallStageWeb.dom.clear(); },
  js_dom_visible: function(id, visible) { return CallStageWeb.dom.visible(id, !!visible); },
  js_dom_box: function(id, x, y, w, h) { return CallStageWeb.dom.box(id, x, y, w, h); },
  js_dom_classes: function(id, classes) { return CallStageWeb.dom.classes(id, UTF8ToString(classes)); },
  js_dom_accessibility: function(id, headingLevel, busy, live, pressed, escape) { return CallStageWeb.dom.accessibility(id, headingLevel, !!busy, !!live, pressed, !!escape); },
  js_dom_transform: function(id, rx, ry, rz, sx, sy) { return CallStageWeb.dom.transform(id, rx, ry, rz, sx, sy); },
  js_dom_text: function(id, text, size) { return CallStageWeb.controls.text.draw(id, UTF8ToString(text), size); },
  js_dom_label: function(id, label) { return CallStageWeb.controls.button.draw(id, UTF8ToString(label)); },
  js_dom_sprite: function(id, sprite) { return CallStageWeb.dom.sprite(id, UTF8ToString(sprite)); },
  js_dom_tint: function(id, r, g, b, a) { return CallStageWeb.dom.tint(id, r, g, b, a); },
  js_dom_raw: function(id, texture, placeholder) { return CallStageWeb.controls.rawImage.camera(id, texture, UTF8ToString(placeholder)); },

  js_input_text: function(id, label, value, maxLength) { return CallStageWeb.controls.textField.draw(id, UTF8ToString(label), UTF8ToString(value), maxLength); },
  js_input_choice__deps: ['$csJson'],
  js_input_choice: function(id, label, options, selected) { return CallStageWeb.controls.choice.draw(id, UTF8ToString(label), csJson(options), selected); },
  js_input_picker__deps: ['$csJson'],
  js_input_picker: function(id, label, video, rules) { return CallStageWeb.controls.filePicker.draw(id, UTF8ToString(label), !!video, csJson(rules)); },
  js_media_raw: function(id, key, video, placeholder) { return CallStageWeb.controls.rawImage.media(id, UTF8ToString(key), !!video, UTF8ToString(placeholder)); },

  js_camera_devices__deps: ['$csNewString'],
  js_camera_devices: function() { return csNewString(JSON.stringify(CallStageWeb.camera.devices())); },
  js_camera_open: function(device, width, height) { return CallStageWeb.camera.open(UTF8ToString(device), width, height); },
  js_camera_play: function(id) { return CallStageWeb.camera.play(id); },
  js_camera_stop: function(id) { return CallStageWeb.camera.stop(id); },
  js_camera_close: function(id) { return CallStageWeb.camera.close(id); },

  js_camera_permission_granted: function() { return (CallStageWeb.permission.granted() ? 1 : 0); },
  js_camera_permission_request: function() { return CallStageWeb.permission.request(); },
  js_share_text: function(text) { return CallStageWeb.share.text(UTF8ToString(text)); },
  js_open_url: function(url) { return CallStageWeb.openUrl(UTF8ToString(url)); },

  js_audio_has: function(name) { return (CallStageWeb.audio.has(UTF8ToString(name)) ? 1 : 0); },
  js_audio_play: function(source, clip, gain, loop, oneShot) { return  CallStageWeb.audio.play(source, UTF8ToString(clip), gain, !!loop, !!oneShot); },
  js_audio_stop: function(source) { return CallStageWeb.audio.stop(source); },
  js_audio_read: function(buffer, count) { return  (CallStageWeb.audio.read(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + count)) ? 1 : 0); },

  js_ad_full_screen: function(kind, unit) { return CallStageWeb.ads.fullScreen(UTF8ToString(kind), UTF8ToString(unit)); },
  js_ad_countdown: function(secondsLeft) { return CallStageWeb.ads.countdown(secondsLeft); },
  js_ad_full_screen_closed: function() { return CallStageWeb.ads.closeFullScreen(); },
  js_ad_banner: function(unit, shown) { return CallStageWeb.ads.banner(UTF8ToString(unit), !!shown); },
  js_ad_debugger__deps: ['$csJson'],
  js_ad_debugger: function(report) { return CallStageWeb.ads.debugger(csJson(report)); },

  js_storage_read__deps: ['$csNewString'],
  js_storage_read: function(key) { return csNewString(CallStageWeb.storage.read(UTF8ToString(key))); },
  js_storage_has_media: function(key) { return CallStageWeb.storage.hasMedia(UTF8ToString(key)) ? 1 : 0; },
  js_storage_write__deps: ['$csJson'],
  js_storage_write: function(key, record, media) { return  CallStageWeb.storage.write(UTF8ToString(key), UTF8ToString(record), csJson(media)); },

  js_device_vibrate__deps: ['$csJson'],
  js_device_vibrate: function(pattern) { return CallStageWeb.device.vibrate(csJson(pattern)); },
  js_device_keep_screen_on: function(on) { return CallStageWeb.device.keepScreenOn(!!on); },
  js_device_fullscreen: function() { return CallStageWeb.device.fullscreen(); },
  js_device_capture_back: function(on) { return CallStageWeb.device.captureBack(!!on); },
  js_device_reduced_motion: function() { return CallStageWeb.device.reducedMotion() ? 1 : 0; },
  js_notice_ask: function() { return CallStageWeb.notice.ask(); },
  js_notice_incoming__deps: ['$csJson'],
  js_notice_incoming: function(seconds, title, pattern) { return CallStageWeb.notice.incoming(seconds, UTF8ToString(title), csJson(pattern)); },
  js_notice_cancel: function() { return CallStageWeb.notice.cancel(); },

  js_speech_voices__deps: ['$csNewString'],
  js_speech_voices: function() { return csNewString(JSON.stringify(CallStageWeb.speech.voices())); },
  js_speech_language__deps: ['$csNewString'],
  js_speech_language: function() { return csNewString(CallStageWeb.speech.language()); },
  js_speech_say: function(id, text, voice, rate, pitch) { return CallStageWeb.speech.say(id, UTF8ToString(text), UTF8ToString(voice), rate, pitch); },
  js_speech_cancel: function() { return CallStageWeb.speech.cancel(); },
  js_microphone_open: function() { return CallStageWeb.microphone.open(); },
  js_microphone_close: function() { return CallStageWeb.microphone.close(); },
  js_microphone_level: function() { return CallStageWeb.microphone.level(); },
});
