#pragma once

#include "engine/TheQuorvelProcessor.h"

// The class the plug-in instantiates: the engine as the host meets it.
struct TheQuorvelAudioProcessor : public TheQuorvelProcessor
{
};
