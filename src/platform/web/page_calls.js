// Every call between the C++ and the page, both ways, declared and written once: an
// Emscripten JavaScript library (linked with --js-library) from which the build makes the
// C++ header, platform/web/page_calls.h (scripts/page_calls_header.py).
//
// C++ -> page: each `js_` entry below, declared by the `// C:` line above it, passes its
// arguments on to the page's CallStageWeb (web/*.js). A function the C++ calls and this library
// lacks fails the link. Strings pass as UTF-8 (const char*); a list or record passes as JSON
// text built with nlohmann::json; a returned string is malloc'd and freed by the caller; a flag
// is an int, 0 or 1. Strings are marshalled here and nowhere else. A `// Hook:
// SERVICE::DoNAME` line under a call's `// C:` line makes the call that hook of the web
// backend's SERVICE, written by the build in platform/web/page_hooks.h with the interface's
// signature, its arguments passed on in order (platform/web/page_values.h).
//
// page -> C++: the functions of the CallStageWeb.app table that js_app_connect hands the page
// when the app starts running, each declared by the `// C:` line above its entry and defined
// in web_exports.cpp; before that the page's calls are dropped. Input is queued for the next
// frame.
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

  // ---- C++ -> page
  // Frames: the end of each engine frame; an error shown in place of the app.
  // C: void js_frame_done()
  js_frame_done: function() { return CallStageWeb.frameDone(); },
  // C: void js_fatal(const char* message)
  js_fatal: function(message) { return CallStageWeb.fatal(UTF8ToString(message)); },
  // Hands the page CallStageWeb.app, its way into the page -> C++ functions that follow.
  // C: void js_app_connect()
  js_app_connect__deps: ['$csWithStrings'],
  js_app_connect: function() {
    CallStageWeb.app = {

      // ---- page -> C++ (CallStageWeb.app.NAME), defined in web_exports.cpp
      // A frame at an animation frame's timestamp (ms); returns the seconds until the engine's next
      // timed work (infinity for none).
      // C: double cs_web_tick(double timestamp)
      tick: (timestamp) => _cs_web_tick(timestamp),
      // A tap on a scene button (queued).
      // C: void cs_web_press(int element)
      press: (element) => _cs_web_press(element),
      // A camera stream's size and whether it plays, on every change.
      // C: void cs_web_camera(int texture, int width, int height, int live)
      camera: (texture, width, height, live) => _cs_web_camera(texture, width, height, live ? 1 : 0),
      // The user closed the full-screen test ad (queued).
      // C: void cs_web_ad_close()
      adClose: () => _cs_web_ad_close(),
      // Text typed, an option chosen, a file picked (checked and stored by the page: its media key
      // and size, or why it was refused) (queued).
      // C: void cs_web_text(int element, const char* text)
      text: (element, value) => csWithStrings([value], (v) => _cs_web_text(element, v)),
      // C: void cs_web_choice(int element, int index)
      choice: (element, index) => _cs_web_choice(element, index),
      // A tap on button `action` of entry `entry` of a list view (queued).
      // C: void cs_web_entry(int element, int entry, int action)
      entry: (element, entry, action) => _cs_web_entry(element, entry, action),
      // C: void cs_web_picked(int element, const char* name, const char* media, int width, int height, int milliseconds, const char* error)
      picked: (element, name, media, width, height, milliseconds, error) =>
        csWithStrings([name, media, error], (n, m, e) => _cs_web_picked(element, n, m, width, height, milliseconds, e)),
      // The phone's Back button while captured (queued); a write the page could not complete (see
      // WebStorage::ReportFailure); a stored video the browser could not play (queued).
      // C: void cs_web_back()
      back: () => _cs_web_back(),
      // C: void cs_web_storage_failed(const char* key, const char* problem, const char* detail)
      storageFailed: (key, problem, detail) => csWithStrings([key, problem, detail], _cs_web_storage_failed),
      // A photo made small for a link (WebStorage::PictureShrunk), queued: the photo's key and
      // the JPEG's base64url, empty when it could not be made.
      // C: void cs_web_picture_shrunk(const char* key, const char* jpeg)
      pictureShrunk: (key, jpeg) => csWithStrings([key, jpeg], _cs_web_picture_shrunk),
      // C: void cs_web_video_unplayable(const char* key)
      videoUnplayable: (key) => csWithStrings([key], _cs_web_video_unplayable),
      // The browser's reduced-motion setting changed (queued).
      // C: void cs_web_reduced_motion(int on)
      reducedMotion: (on) => _cs_web_reduced_motion(on ? 1 : 0),
      // The page's address changed to a link that starts a call: the part after `#` (queued).
      // C: void cs_web_link(const char* link)
      link: (link) => csWithStrings([link], _cs_web_link),
      // Utterance `id` began (`ended` 0) or finished (1) (queued).
      // C: void cs_web_speech(int id, int ended)
      speech: (id, ended) => _cs_web_speech(id, ended ? 1 : 0),
      // The browser's voices changed: they may load after the page (queued).
      // C: void cs_web_speech_voices()
      speechVoices: () => _cs_web_speech_voices(),
      // The microphone opened (`problem` empty) or could not be opened: why, for the user (queued).
      // C: void cs_web_microphone(const char* problem)
      microphone: (problem) => csWithStrings([problem], _cs_web_microphone),
      // The recording under way ended: the stored sound's key and length, or why nothing was kept
      // (`problem` "denied", "empty" or "unplayable") (queued).
      // C: void cs_web_recorded(const char* media, int milliseconds, const char* problem)
      recorded: (media, milliseconds, problem) =>
        csWithStrings([media, problem], (m, p) => _cs_web_recorded(m, milliseconds, p)),
      // A warning line of the page's own, into the log.
      // C: void cs_web_warn(const char* line)
      warn: (line) => csWithStrings([line], _cs_web_warn),
      // For the browser tests alone: `frames` engine frames of `seconds` each, run at once; from then
      // on the animation frames pass no engine time (the test owns the clock).
      // C: void cs_web_step(int frames, double seconds)
      step: (frames, seconds) => _cs_web_step(frames, seconds),
    };
  },
  // Starts the page's frame loop, which runs the engine through cs_web_tick.
  // C: void js_frames_start()
  js_frames_start: function() { return CallStageWeb.frames.start(); },

  // Log: a trace line of `kind` (log, warn, error, call, event, state).
  // C: void js_log_line(const char* kind, const char* line)
  js_log_line: function(kind, line) { return CallStageWeb.log(UTF8ToString(kind), UTF8ToString(line)); },

  // Screen: the stage in device pixels and in CSS pixels, and the device pixel ratio.
  // C: int js_screen_width()
  js_screen_width: function() { return CallStageWeb.screen.width(); },
  // C: int js_screen_height()
  js_screen_height: function() { return CallStageWeb.screen.height(); },
  // C: float js_stage_width()
  js_stage_width: function() { return CallStageWeb.screen.stageWidth(); },
  // C: float js_stage_height()
  js_stage_height: function() { return CallStageWeb.screen.stageHeight(); },
  // C: float js_device_pixel_ratio()
  js_device_pixel_ratio: function() { return window.devicePixelRatio || 1; },

  // DOM: one element per scene object with a rectangle, `id` given by the C++. The object's name
  // goes on the element as data-name, for styling and the browser tests.
  // C: void js_dom_create(int id, int parent, int button, const char* name)
  js_dom_create: function(id, parent, button, name) { return CallStageWeb.dom.create(id, parent, !!button, UTF8ToString(name)); },
  // C: void js_dom_remove(int id)
  js_dom_remove: function(id) { return CallStageWeb.dom.remove(id); },
  // C: void js_dom_clear()
  js_dom_clear: function() { return CallStageWeb.dom.clear(); },
  // C: void js_dom_visible(int id, int visible)
  js_dom_visible: function(id, visible) { return CallStageWeb.dom.visible(id, !!visible); },
  // C: void js_dom_box(int id, float x, float y, float w, float h)
  js_dom_box: function(id, x, y, w, h) { return CallStageWeb.dom.box(id, x, y, w, h); },
  // C: void js_dom_classes(int id, const char* classes)
  js_dom_classes: function(id, classes) { return CallStageWeb.dom.classes(id, UTF8ToString(classes)); },
  // What assistive technology is told (engine/presentation.h): a heading's level (0: none),
  // whether it is busy, whether its text is announced when shown or changed, a toggle's state
  // (-1: not a toggle, 0 or 1), and whether the Escape key presses it.
  // C: void js_dom_accessibility(int id, int headingLevel, int busy, int live, int pressed, int escape)
  js_dom_accessibility: function(id, headingLevel, busy, live, pressed, escape) { return CallStageWeb.dom.accessibility(id, headingLevel, !!busy, !!live, pressed, !!escape); },
  // Rotation in degrees about x, y, z and scale in x, y: numbers, so that a frame that turns or
  // scales an element formats no text.
  // C: void js_dom_transform(int id, float rx, float ry, float rz, float sx, float sy)
  js_dom_transform: function(id, rx, ry, rz, sx, sy) { return CallStageWeb.dom.transform(id, rx, ry, rz, sx, sy); },
  // A text of `size` pixels that shrinks no smaller than `minSize` to fit (0: keeps its size).
  // C: void js_dom_text(int id, const char* text, float size, float minSize)
  js_dom_text: function(id, text, size, minSize) { return CallStageWeb.controls.text.draw(id, UTF8ToString(text), size, minSize); },
  // C: void js_dom_label(int id, const char* label)
  js_dom_label: function(id, label) { return CallStageWeb.controls.button.draw(id, UTF8ToString(label)); },
  // An image's picture and its colour apart: a colour that changes on every frame passes no text.
  // C: void js_dom_sprite(int id, const char* sprite)
  js_dom_sprite: function(id, sprite) { return CallStageWeb.dom.sprite(id, UTF8ToString(sprite)); },
  // C: void js_dom_tint(int id, float r, float g, float b, float a)
  js_dom_tint: function(id, r, g, b, a) { return CallStageWeb.dom.tint(id, r, g, b, a); },
  // The camera's picture (texture > 0), else the placeholder.
  // C: void js_dom_raw(int id, int texture, const char* placeholder)
  js_dom_raw: function(id, texture, placeholder) { return CallStageWeb.controls.rawImage.camera(id, texture, UTF8ToString(placeholder)); },

  // Inputs: a text field, a choice (`options` a JSON list of texts), a file picker (`rules` a
  // JSON object of the media limits and texts), stored media on a raw image.
  // C: void js_input_text(int id, const char* label, const char* value, int maxLength, int lines, const char* error)
  js_input_text: function(id, label, value, maxLength, lines, error) { return CallStageWeb.controls.textField.draw(id, UTF8ToString(label), UTF8ToString(value), maxLength, lines, UTF8ToString(error)); },
  // A control drawn from the fields it shows (web_controls.h): the page's drawing of its key in
  // a scene file, given the fields as an object.
  // C: void js_control_draw(int id, const char* key, const char* fields)
  js_control_draw__deps: ['$csJson'],
  js_control_draw: function(id, key, fields) { return CallStageWeb.controls.drawFields(id, UTF8ToString(key), csJson(fields)); },
  // C: void js_input_choice(int id, const char* label, const char* options, int selected)
  js_input_choice__deps: ['$csJson'],
  js_input_choice: function(id, label, options, selected) { return CallStageWeb.controls.choice.draw(id, UTF8ToString(label), csJson(options), selected); },
  // C: void js_input_picker(int id, const char* label, const char* accept, const char* rules)
  js_input_picker__deps: ['$csJson'],
  js_input_picker: function(id, label, accept, rules) { return CallStageWeb.controls.filePicker.draw(id, UTF8ToString(label), UTF8ToString(accept), csJson(rules)); },
  // C: void js_media_raw(int id, const char* key, int video, const char* placeholder)
  js_media_raw: function(id, key, video, placeholder) { return CallStageWeb.controls.rawImage.media(id, UTF8ToString(key), !!video, UTF8ToString(placeholder)); },

  // Camera: the device list as JSON, [{"name": ..., "front": ...}] (malloc'd); a texture opened
  // on a device (its id, 0 when the device is unknown), played, stopped and closed.
  // C: char* js_camera_devices()
  js_camera_devices__deps: ['$csNewString'],
  js_camera_devices: function() { return csNewString(JSON.stringify(CallStageWeb.camera.devices())); },
  // C: int js_camera_open(const char* device, int width, int height)
  js_camera_open: function(device, width, height) { return CallStageWeb.camera.open(UTF8ToString(device), width, height); },
  // C: void js_camera_play(int id)
  js_camera_play: function(id) { return CallStageWeb.camera.play(id); },
  // C: void js_camera_stop(int id)
  js_camera_stop: function(id) { return CallStageWeb.camera.stop(id); },
  // C: void js_camera_close(int id)
  js_camera_close: function(id) { return CallStageWeb.camera.close(id); },

  // Permission, share, links.
  // C: int js_camera_permission_granted()
  js_camera_permission_granted: function() { return (CallStageWeb.permission.granted() ? 1 : 0); },
  // C: void js_camera_permission_request()
  js_camera_permission_request: function() { return CallStageWeb.permission.request(); },
  // C: void js_share_text(const char* text)
  // Hook: ShareService::DoShareText
  js_share_text: function(text) { return CallStageWeb.share.text(UTF8ToString(text)); },
  // C: void js_share_link(const char* title, const char* fragment)
  // Hook: ShareService::DoShareLink
  js_share_link: function(title, fragment) { return CallStageWeb.share.link(UTF8ToString(title), UTF8ToString(fragment)); },
  // C: void js_open_url(const char* url)
  // Hook: UrlService::DoOpen
  js_open_url: function(url) { return CallStageWeb.openUrl(UTF8ToString(url)); },

  // Audio: whether the page has a sound asset of that name; whether its storage keeps the
  // sound `key` (picked or recorded), which it then decodes to play by that name; a play (a one-shot plays beside
  // whatever the source plays, a play replaces the source's own); a stop; the latest `count`
  // samples of output channel 0 copied to `buffer` (0, with nothing copied, while the mix is
  // silent).
  // C: int js_audio_has(const char* name)
  js_audio_has: function(name) { return (CallStageWeb.audio.has(UTF8ToString(name)) ? 1 : 0); },
  // C: int js_audio_stored(const char* key)
  js_audio_stored: function(key) { return (CallStageWeb.audio.stored(UTF8ToString(key)) ? 1 : 0); },
  // C: void js_audio_play(int source, const char* clip, float gain, int loop, int oneShot)
  js_audio_play: function(source, clip, gain, loop, oneShot) { return  CallStageWeb.audio.play(source, UTF8ToString(clip), gain, !!loop, !!oneShot); },
  // C: void js_audio_stop(int source)
  js_audio_stop: function(source) { return CallStageWeb.audio.stop(source); },
  // C: void js_audio_output_gain(float gain)
  // Hook: AudioService::DoSetOutputGain
  js_audio_output_gain: function(gain) { return CallStageWeb.audio.outputGain(gain); },
  // C: int js_audio_read(float* buffer, int count)
  js_audio_read: function(buffer, count) { return  (CallStageWeb.audio.read(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + count)) ? 1 : 0); },

  // Ads: a full-screen test ad of `kind` (interstitial, rewarded, secondary) and its close; the
  // rewarded video's seconds left to its reward (0: earned); a banner shown or hidden; the
  // mediation debugger's report (a JSON list of lines).
  // C: void js_ad_full_screen(const char* kind, const char* unit)
  js_ad_full_screen: function(kind, unit) { return CallStageWeb.ads.fullScreen(UTF8ToString(kind), UTF8ToString(unit)); },
  // C: void js_ad_countdown(int secondsLeft)
  js_ad_countdown: function(secondsLeft) { return CallStageWeb.ads.countdown(secondsLeft); },
  // C: void js_ad_full_screen_closed()
  js_ad_full_screen_closed: function() { return CallStageWeb.ads.closeFullScreen(); },
  // C: void js_ad_banner(const char* unit, int shown)
  js_ad_banner: function(unit, shown) { return CallStageWeb.ads.banner(UTF8ToString(unit), !!shown); },
  // C: void js_ad_debugger(const char* report)
  js_ad_debugger__deps: ['$csJson'],
  js_ad_debugger: function(report) { return CallStageWeb.ads.debugger(csJson(report)); },

  // Storage: a record's text (malloc'd), or null when there is none; whether media is kept (1)
  // or not (0); a write of a record with the media keys it names (a JSON list).
  // C: char* js_storage_read(const char* key)
  js_storage_read__deps: ['$csNewString'],
  js_storage_read: function(key) { return csNewString(CallStageWeb.storage.read(UTF8ToString(key))); },
  // C: int js_storage_has_media(const char* key)
  // Hook: StorageService::DoHasMedia
  js_storage_has_media: function(key) { return CallStageWeb.storage.hasMedia(UTF8ToString(key)) ? 1 : 0; },
  // C: void js_storage_write(const char* key, const char* record, const char* media)
  // Hook: StorageService::DoWrite
  js_storage_write__deps: ['$csJson'],
  js_storage_write: function(key, record, media) { return  CallStageWeb.storage.write(UTF8ToString(key), UTF8ToString(record), csJson(media)); },
  // A stored photo made small for a link, answered through pictureShrunk; a picture from a link
  // (base64url JPEG) held as picked media: its key, empty when it cannot be held.
  // C: void js_storage_shrink_picture(const char* key, int side, int maxBytes)
  js_storage_shrink_picture: function(key, side, maxBytes) { return CallStageWeb.linkPicture.shrink(UTF8ToString(key), side, maxBytes); },
  // C: char* js_storage_hold_picture(const char* jpeg)
  js_storage_hold_picture__deps: ['$csNewString'],
  js_storage_hold_picture: function(jpeg) { return csNewString(CallStageWeb.linkPicture.hold(UTF8ToString(jpeg))); },

  // Device: a vibration pattern (a JSON list of milliseconds), the wake lock, full screen, the
  // Back button captured or released, and whether the user asks for reduced motion.
  // C: void js_device_vibrate(const char* pattern)
  // Hook: DeviceService::DoVibrate
  js_device_vibrate__deps: ['$csJson'],
  js_device_vibrate: function(pattern) { return CallStageWeb.device.vibrate(csJson(pattern)); },
  // C: void js_device_keep_screen_on(int on)
  js_device_keep_screen_on: function(on) { return CallStageWeb.device.keepScreenOn(!!on); },
  // C: void js_device_fullscreen()
  // Hook: DeviceService::DoRequestFullscreen
  js_device_fullscreen: function() { return CallStageWeb.device.fullscreen(); },
  // C: void js_device_capture_back(int on)
  js_device_capture_back: function(on) { return CallStageWeb.device.captureBack(!!on); },
  // C: int js_device_reduced_motion()
  js_device_reduced_motion: function() { return CallStageWeb.device.reducedMotion() ? 1 : 0; },
  // The link the page was opened with, the part of its address after `#` when it starts a call
  // (malloc'd; empty for none), which the page then clears from its address.
  // C: char* js_device_take_link()
  js_device_take_link__deps: ['$csNewString'],
  js_device_take_link: function() { return csNewString(CallStageWeb.device.takeLink()); },
  // Notifications: ask whether the app may show them; ring with one (`pattern` a JSON list)
  // `seconds` from now if the page is hidden then; drop the one to come.
  // C: void js_notice_ask()
  // Hook: DeviceService::DoAskToNotify
  js_notice_ask: function() { return CallStageWeb.notice.ask(); },
  // C: void js_notice_incoming(int seconds, const char* title, const char* pattern)
  // Hook: DeviceService::DoNotifyIncoming
  js_notice_incoming__deps: ['$csJson'],
  js_notice_incoming: function(seconds, title, pattern) { return CallStageWeb.notice.incoming(seconds, UTF8ToString(title), csJson(pattern)); },
  // C: void js_notice_cancel()
  // Hook: DeviceService::DoCancelIncoming
  js_notice_cancel: function() { return CallStageWeb.notice.cancel(); },

  // Speech: the voices as JSON, [{"name": ..., "lang": ...}] (malloc'd); the page's language
  // (malloc'd); utterance `id` spoken with the voice of that name, its start and end reported
  // with cs_web_speech; the utterance being spoken silenced (it reports nothing more).
  // C: char* js_speech_voices()
  js_speech_voices__deps: ['$csNewString'],
  js_speech_voices: function() { return csNewString(JSON.stringify(CallStageWeb.speech.voices())); },
  // C: char* js_speech_language()
  // Hook: SpeechService::DoLanguage
  js_speech_language__deps: ['$csNewString'],
  js_speech_language: function() { return csNewString(CallStageWeb.speech.language()); },
  // C: void js_speech_say(int id, const char* text, const char* voice, float rate, float pitch)
  // Hook: SpeechService::DoSay
  js_speech_say: function(id, text, voice, rate, pitch) { return CallStageWeb.speech.say(id, UTF8ToString(text), UTF8ToString(voice), rate, pitch); },
  // C: void js_speech_cancel()
  // Hook: SpeechService::DoCancel
  js_speech_cancel: function() { return CallStageWeb.speech.cancel(); },
  // Microphone: open it (the browser asks the user the first time; the answer comes through
  // cs_web_microphone), close it, and its input level now, from 0 to 1.
  // C: void js_microphone_open()
  // Hook: MicrophoneService::DoOpen
  js_microphone_open: function() { return CallStageWeb.microphone.open(); },
  // C: void js_microphone_close()
  // Hook: MicrophoneService::DoClose
  js_microphone_close: function() { return CallStageWeb.microphone.close(); },
  // C: float js_microphone_level()
  // Hook: MicrophoneService::DoLevel
  js_microphone_level: function() { return CallStageWeb.microphone.level(); },
  // Recorder: start recording the microphone for at most `maxSeconds` (the browser asks the user
  // the first time; the result comes through cs_web_recorded), stop it, drop it.
  // C: void js_recorder_start(int maxSeconds)
  // Hook: RecorderService::DoStart
  js_recorder_start: function(maxSeconds) { return CallStageWeb.recorder.start(maxSeconds); },
  // C: void js_recorder_stop()
  // Hook: RecorderService::DoStop
  js_recorder_stop: function() { return CallStageWeb.recorder.stop(); },
  // C: void js_recorder_cancel()
  // Hook: RecorderService::DoCancel
  js_recorder_cancel: function() { return CallStageWeb.recorder.cancel(); },
  // The wall clock: milliseconds since 1970-01-01 UTC, and the minutes local time is ahead of
  // UTC.
  // C: double js_clock_now()
  js_clock_now: function() { return Date.now(); },
  // C: int js_clock_utc_offset()
  js_clock_utc_offset: function() { return -new Date().getTimezoneOffset(); },
});
