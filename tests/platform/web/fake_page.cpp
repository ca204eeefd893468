/*
 * Gives native tests a page without a browser by defining the js_ functions that the backend links
 * against. Calls that only tell the page something become a line in the log, queries read fields
 * of the one shared FakePage, and a few functions do both. A test sets the fields, runs the
 * backend, then reads the log with Take or Calls. Since that page outlives each test, ResetPage
 * has to run between tests, or lines and settings would carry over.
 */
#include "platform/web/fake_page.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/web/page_calls.h"

namespace cs::testing {

std::vector<std::string> FakePage::Take() {
  std::vector<std::string> taken;
  // Swapping with an empty vector hands over the lines without copying them and leaves the log
  // empty for the next Take.
  taken.swap(calls);
  return taken;
}

// The log is left as it is, so a second call finds the same lines again. The prefix is plain text:
// "dom_box 1" also matches a line for element 12, and "ad_full_screen" matches
// "ad_full_screen_closed", so end the prefix with a space to match a whole word.
std::vector<std::string> FakePage::Calls(std::string_view prefix) const {
  std::vector<std::string> found;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.starts_with(prefix); });
  return found;
}

FakePage& Page() {
  // Built on first use and never moved, so a reference to the page stays valid over ResetPage,
  // which assigns new contents into the same object.
  static FakePage page;
  return page;
}

void ResetPage() {
  Page() = FakePage();
}

namespace {

void Put(std::ostringstream& line, const char* text) {
  // Streaming a null char pointer is undefined, so null is written as a word. An empty string
  // still adds its space, which is why a line with an empty last argument ends in a blank.
  line << ' ' << (text == nullptr ? "(null)" : text);
}
template <class T>
void Put(std::ostringstream& line, T value) {
  // Default stream formatting applies: 390.0f is written "390", and a float keeps at most six
  // significant digits, so expected lines must be spelled that way.
  line << ' ' << value;
}

// The comma fold calls Put from left to right, so the arguments stand in the line in call order:
// Record("dom_visible", 3, 1) logs "dom_visible 3 1".
template <class... Args>
void Record(const char* name, Args... args) {
  std::ostringstream line;
  line << name;
  (Put(line, args), ...);
  Page().calls.push_back(line.str());
}

// A string for the backend to free, as the page's malloc'd answers are.
char* Copy(const std::string& text) {
  // The extra byte holds the terminating zero, which the memcpy below takes along from c_str().
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

}  // namespace cs::testing

using cs::testing::Page;
using cs::testing::Record;

extern "C" {

void js_frame_done() {
  Record("frame_done");
}
void js_fatal(const char* message) {
  Record("fatal", message);
}
void js_app_connect() {
  Record("app_connect");
}
void js_log_line(const char* kind, const char* line) {
  Record("log_line", kind, line);
}

int js_screen_width() {
  // The cast drops the fraction: a width of 411 at a ratio of 2.625 is 1078.875 and gives 1078.
  return static_cast<int>(Page().stageWidth * Page().pixelRatio);
}
int js_screen_height() {
  return static_cast<int>(Page().stageHeight * Page().pixelRatio);
}
float js_stage_width() {
  return Page().stageWidth;
}
float js_stage_height() {
  return Page().stageHeight;
}
float js_device_pixel_ratio() {
  return Page().pixelRatio;
}

void js_dom_create(int id, int parent, int button, const char* name) {
  // A second element of the same name replaces the first one's id. Removing or clearing elements
  // leaves this map alone, so an id found here may belong to an element already removed.
  Page().elements[name] = id;
  Record("dom_create", id, parent, button, name);
}
void js_dom_remove(int id) {
  Record("dom_remove", id);
}
void js_dom_clear() {
  Record("dom_clear");
}
void js_dom_visible(int id, int visible) {
  Record("dom_visible", id, visible);
}
void js_dom_box(int id, float x, float y, float w, float h) {
  Record("dom_box", id, x, y, w, h);
}
void js_dom_classes(int id, const char* classes) {
  Record("dom_classes", id, classes);
}
void js_dom_accessibility(int id, int headingLevel, int busy, int live, int pressed, int escape) {
  Record("dom_accessibility", id, headingLevel, busy, live, pressed, escape);
}
void js_dom_transform(int id, float rx, float ry, float rz, float sx, float sy) {
  Record("dom_transform", id, rx, ry, rz, sx, sy);
}
void js_dom_text(int id, const char* text, float size, float minSize) {
  Record("dom_text", id, text, size, minSize);
}
void js_dom_label(int id, const char* label) {
  Record("dom_label", id, label);
}
void js_dom_sprite(int id, const char* sprite) {
  Record("dom_sprite", id, sprite);
}
void js_dom_tint(int id, float r, float g, float b, float a) {
  Record("dom_tint", id, r, g, b, a);
}
void js_dom_raw(int id, int texture, const char* placeholder) {
  Record("dom_raw", id, texture, placeholder);
}

void js_input_text(int id, const char* label, const char* value, int maxLength, int lines,
                   const char* error) {
  Record("input_text", id, label, value, maxLength, lines, error);
}
void js_input_choice(int id, const char* label, const char* options, int selected) {
  Record("input_choice", id, label, options, selected);
}
void js_control_draw(int id, const char* key, const char* fields) {
  Record("control_draw", id, key, fields);
}
void js_input_picker(int id, const char* label, const char* accept, const char* rules) {
  Record("input_picker", id, label, accept, rules);
}
void js_media_raw(int id, const char* key, int video, const char* placeholder) {
  Record("media_raw", id, key, video, placeholder);
}

char* js_camera_devices() {
  return cs::testing::Copy(Page().cameraDevices);
}
int js_camera_open(const char* device, int width, int height) {
  Record("camera_open", device, width, height);
  // The id does not advance by itself: two opens get the same one unless the test changes
  // nextCamera between them. Zero is how a test plays a device that cannot be opened.
  return Page().nextCamera;
}
void js_camera_play(int id) {
  Record("camera_play", id);
}
void js_camera_stop(int id) {
  Record("camera_stop", id);
}
void js_camera_close(int id) {
  Record("camera_close", id);
}

int js_camera_permission_granted() {
  // Stays 0 even after a permission request has been recorded.
  return 0;
}
void js_camera_permission_request() {
  Record("camera_permission_request");
}
void js_share_text(const char* text) {
  Record("share_text", text);
}
void js_share_link(const char* title, const char* fragment) {
  Record("share_link", title, fragment);
}
void js_open_url(const char* url) {
  Record("open_url", url);
}

int js_audio_has(const char* name) {
  const auto& sounds = Page().sounds;
  return std::find(sounds.begin(), sounds.end(), name) != sounds.end() ? 1 : 0;
}
int js_audio_stored(const char* key) {
  Record("audio_stored", key);
  return 1;
}
// The first argument is unnamed and left out of the line, so an expected line starts with the
// clip: "audio_play chime 0.5 0 1".
void js_audio_play(int, const char* clip, float gain, int loop, int oneShot) {
  Record("audio_play", clip, gain, loop, oneShot);
}
void js_audio_stop(int) {
  Record("audio_stop");
}
void js_audio_output_gain(float gain) {
  Record("audio_output_gain", gain);
}
int js_audio_read(float* buffer, int count) {
  const auto& output = Page().output;
  // Returning 0 leaves the buffer as the caller filled it.
  if (output.empty()) return 0;
  // Output shorter than the request repeats: three samples read as eight come from indexes 0 1 2 0
  // 1 2 0 1. Each read starts again at the first sample.
  for (int i = 0; i < count; ++i) buffer[i] = output[static_cast<std::size_t>(i) % output.size()];
  return 1;
}

void js_ad_full_screen(const char* kind, const char* unit) {
  Record("ad_full_screen", kind, unit);
}
void js_ad_countdown(int secondsLeft) {
  Record("ad_countdown", secondsLeft);
}
void js_ad_full_screen_closed() {
  Record("ad_full_screen_closed");
}
void js_ad_banner(const char* unit, int shown) {
  Record("ad_banner", unit, shown);
}
void js_ad_debugger(const char* report) {
  Record("ad_debugger", report);
}

char* js_storage_read(const char* key) {
  const auto found = Page().records.find(key);
  // Null means no record under the key, while a stored empty record comes back as an empty string.
  // Looking up with find avoids adding the key, as operator[] would.
  return found == Page().records.end() ? nullptr : cs::testing::Copy(found->second);
}
int js_storage_has_media(const char* key) {
  return Page().media.count(key) ? 1 : 0;
}
void js_storage_write(const char* key, const char* record, const char* media) {
  // The record's text goes into the map and not into the log line, which has only the key and the
  // media argument. The media set is not touched, so js_storage_has_media answers as before.
  Page().records[key] = record;
  Record("storage_write", key, media);
}
void js_storage_shrink_picture(const char* key, int side, int maxBytes) {
  Record("storage_shrink_picture", key, side, maxBytes);
}
char* js_storage_hold_picture(const char* jpeg) {
  Record("storage_hold_picture", jpeg);
  // Numbered by the media kept before this one is added: the first key on an empty page is
  // "media-link-0", while two keys put there by the test make it "media-link-2".
  const std::string key = "media-link-" + std::to_string(Page().media.size());
  Page().media.insert(key);
  return cs::testing::Copy(key);
}

void js_device_vibrate(const char* pattern) {
  Record("device_vibrate", pattern);
}
void js_device_keep_screen_on(int on) {
  Record("device_keep_screen_on", on);
}
void js_device_fullscreen() {
  Record("device_fullscreen");
}
void js_device_capture_back(int on) {
  Record("device_capture_back", on);
}
int js_device_reduced_motion() {
  return Page().reducedMotion ? 1 : 0;
}
void js_notice_ask() {
  Record("notice_ask");
}
void js_notice_incoming(int seconds, const char* title, const char* pattern) {
  Record("notice_incoming", seconds, title, pattern);
}
void js_notice_cancel() {
  Record("notice_cancel");
}
char* js_speech_voices() {
  return cs::testing::Copy(Page().speechVoices);
}
char* js_speech_language() {
  return cs::testing::Copy(Page().language);
}
void js_speech_say(int id, const char* text, const char* voice, float rate, float pitch) {
  Record("speech_say", id, text, voice, rate, pitch);
}
void js_speech_cancel() {
  Record("speech_cancel");
}
void js_microphone_open() {
  Record("microphone_open");
}
void js_microphone_close() {
  Record("microphone_close");
}
void js_recorder_start(int maxSeconds) {
  Record("recorder_start", maxSeconds);
}
void js_recorder_stop() {
  Record("recorder_stop");
}
void js_recorder_cancel() {
  Record("recorder_cancel");
}
float js_microphone_level() {
  return Page().microphoneLevel;
}
double js_clock_now() {
  // Nothing here advances this clock; it stands still until a test sets clockMs.
  return Page().clockMs;
}
int js_clock_utc_offset() {
  return Page().utcOffsetMinutes;
}

}  // extern "C"
