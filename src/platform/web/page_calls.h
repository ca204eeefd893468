// Every call between the C++ and the page, both ways.
//
// C++ -> page: each function below is written in JavaScript in page_calls.js, passed to the
// linker with --js-library, and calls the page's CallStageWeb (web/*.js). A function declared
// here and missing there fails the link. Strings pass as UTF-8 (const char*); a list or record
// passes as JSON text built with nlohmann::json; a returned string is malloc'd and freed by the
// caller; a flag is an int, 0 or 1.
//
// page -> C++: the functions at the end, defined in web_exports.cpp and exported from the
// module. The page reaches them only through CallStageWeb.app, which page_calls.js hands the
// page when the app starts running (js_app_connect) and which marshals their strings; before
// that the page's calls are dropped. Input is queued for the next frame.
#pragma once

extern "C" {

// ---- C++ -> page

// Frames: the end of each engine frame; an error shown in place of the app.
void js_frame_done();
void js_fatal(const char* message);
// Hands the page CallStageWeb.app, its way into the functions at the end of this file; starts
// the page's frame loop, which runs the engine through cs_web_tick.
void js_app_connect();
void js_frames_start();

// Log: a trace line of `kind` (log, warn, error, call, event, state).
void js_log_line(const char* kind, const char* line);

// Screen: the stage in device pixels and in CSS pixels, and the device pixel ratio.
int js_screen_width();
int js_screen_height();
float js_stage_width();
float js_stage_height();
float js_device_pixel_ratio();

// DOM: one element per scene object with a rectangle, `id` given by the C++. The object's name
// goes on the element as data-name, for styling and the browser tests.
void js_dom_create(int id, int parent, int button, const char* name);
void js_dom_remove(int id);
void js_dom_clear();
void js_dom_visible(int id, int visible);
void js_dom_box(int id, float x, float y, float w, float h);
void js_dom_classes(int id, const char* classes);
// What assistive technology is told (engine/presentation.h): a heading's level (0: none),
// whether it is busy, whether its text is announced when shown or changed, a toggle's state
// (-1: not a toggle, 0 or 1), and whether the Escape key presses it.
void js_dom_accessibility(int id, int headingLevel, int busy, int live, int pressed, int escape);
// Rotation in degrees about x, y, z and scale in x, y: numbers, so that a frame that turns or
// scales an element formats no text.
void js_dom_transform(int id, float rx, float ry, float rz, float sx, float sy);
void js_dom_text(int id, const char* text, float size);
void js_dom_label(int id, const char* label);
// An image's picture and its colour apart: a colour that changes on every frame passes no text.
void js_dom_sprite(int id, const char* sprite);
void js_dom_tint(int id, float r, float g, float b, float a);
// The camera's picture (texture > 0), else the placeholder.
void js_dom_raw(int id, int texture, const char* placeholder);

// Inputs: a text field, a choice (`options` a JSON list of texts), a file picker (`rules` a
// JSON object of the media limits and texts), stored media on a raw image.
void js_input_text(int id, const char* label, const char* value, int maxLength);
void js_input_choice(int id, const char* label, const char* options, int selected);
void js_input_picker(int id, const char* label, int video, const char* rules);
void js_media_raw(int id, const char* key, int video, const char* placeholder);

// Camera: the device list as JSON, [{"name": ..., "front": ...}] (malloc'd); a texture opened
// on a device (its id, 0 when the device is unknown), played, stopped and closed.
char* js_camera_devices();
int js_camera_open(const char* device, int width, int height);
void js_camera_play(int id);
void js_camera_stop(int id);
void js_camera_close(int id);

// Permission, share, links.
int js_camera_permission_granted();
void js_camera_permission_request();
void js_share_text(const char* text);
void js_open_url(const char* url);

// Audio: whether the page has a sound asset of that name; a play (a one-shot plays beside
// whatever the source plays, a play replaces the source's own); a stop; the latest `count`
// samples of output channel 0 copied to `buffer` (0, with nothing copied, while the mix is
// silent).
int js_audio_has(const char* name);
void js_audio_play(int source, const char* clip, float gain, int loop, int oneShot);
void js_audio_stop(int source);
int js_audio_read(float* buffer, int count);

// Ads: a full-screen test ad of `kind` (interstitial, rewarded, secondary) and its close; the
// rewarded video's seconds left to its reward (0: earned); a banner shown or hidden; the
// mediation debugger's report (a JSON list of lines).
void js_ad_full_screen(const char* kind, const char* unit);
void js_ad_countdown(int secondsLeft);
void js_ad_full_screen_closed();
void js_ad_banner(const char* unit, int shown);
void js_ad_debugger(const char* report);

// Storage: a record's text (malloc'd), or null when there is none; whether media is kept (1)
// or not (0); a write of a record with the media keys it names (a JSON list).
char* js_storage_read(const char* key);
int js_storage_has_media(const char* key);
void js_storage_write(const char* key, const char* record, const char* media);

// Device: a vibration pattern (a JSON list of milliseconds), the wake lock, full screen, the
// Back button captured or released, and whether the user asks for reduced motion.
void js_device_vibrate(const char* pattern);
void js_device_keep_screen_on(int on);
void js_device_fullscreen();
void js_device_capture_back(int on);
int js_device_reduced_motion();
// Notifications: ask whether the app may show them; ring with one (`pattern` a JSON list)
// `seconds` from now if the page is hidden then; drop the one to come.
void js_notice_ask();
void js_notice_incoming(int seconds, const char* title, const char* pattern);
void js_notice_cancel();

// Speech: the voices as JSON, [{"name": ..., "lang": ...}] (malloc'd); the page's language
// (malloc'd); utterance `id` spoken with the voice of that name, its start and end reported
// with cs_web_speech; the utterance being spoken silenced (it reports nothing more).
char* js_speech_voices();
char* js_speech_language();
void js_speech_say(int id, const char* text, const char* voice, float rate, float pitch);
void js_speech_cancel();
// Microphone: open it (the browser asks the user the first time; the answer comes through
// cs_web_microphone), close it, and its input level now, from 0 to 1.
void js_microphone_open();
void js_microphone_close();
float js_microphone_level();

// ---- page -> C++ (CallStageWeb.app.NAME, NAME without the cs_web_ prefix)

// A frame at an animation frame's timestamp (ms); returns the seconds until the engine's next
// timed work (infinity for none).
double cs_web_tick(double timestamp);
// A tap on a scene button (queued).
void cs_web_press(int element);
// A camera stream's size and whether it plays, on every change.
void cs_web_camera(int texture, int width, int height, int live);
// The user closed the full-screen test ad (queued).
void cs_web_ad_close();
// Text typed, an option chosen, a file picked (checked and stored by the page: its media key
// and size, or why it was refused) (queued).
void cs_web_text(int element, const char* text);
void cs_web_choice(int element, int index);
void cs_web_picked(int element, const char* name, const char* media, int width, int height,
                   const char* error);
// The phone's Back button while captured (queued); a write the page could not complete (see
// WebStorage::ReportFailure); a stored video the browser could not play (queued).
void cs_web_back();
void cs_web_storage_failed(const char* key, const char* problem, const char* detail);
void cs_web_video_unplayable(const char* key);
// The browser's reduced-motion setting changed (queued).
void cs_web_reduced_motion(int on);
// Utterance `id` began (`ended` 0) or finished (1) (queued).
void cs_web_speech(int id, int ended);
// The microphone opened (`problem` empty) or could not be opened: why, for the user (queued).
void cs_web_microphone(const char* problem);
// A warning line of the page's own, into the log.
void cs_web_warn(const char* line);
// For the browser tests alone: `frames` engine frames of `seconds` each, run at once; from then
// on the animation frames pass no engine time (the test owns the clock).
void cs_web_step(int frames, double seconds);
}
