// The controls a scene object may hold: plain data that components change and the backends
// draw. An object holds at most one control of each kind (see GameObject::Get).
//
// This list is the one place that names them all: the scene loader, the component registry's
// control references, `dump`, the backends and the docs' control table follow it. A new
// control is a header NAME_control.h holding its struct and its ControlTraits
// (control_traits.h), and one line here.
#pragma once

#include "engine/audio_source_control.h"
#include "engine/button_control.h"
#include "engine/choice_control.h"
#include "engine/control_traits.h"
#include "engine/file_picker_control.h"
#include "engine/image_control.h"
#include "engine/list_view_control.h"
#include "engine/ratio_fitter_control.h"
#include "engine/raw_image_control.h"
#include "engine/text_control.h"
#include "engine/text_field_control.h"

namespace cs {

using Controls = ControlList<Text,               //
                             Image,              //
                             AspectRatioFitter,  //
                             RawImage,           //
                             Button,             //
                             TextField,          //
                             Choice,             //
                             FilePicker,         //
                             AudioSource,        //
                             ListView>;

}  // namespace cs
