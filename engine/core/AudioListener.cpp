/*
 * Registers the listener component, which has no fields of its own.
 */
#include "engine/core/AudioListener.h"

#include "engine/core/Reflection.h"

using revline::AudioListener;
REVLINE_COMPONENT(AudioListener)
