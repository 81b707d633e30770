// A game driven without a window, as the tests, fuzzers and benchmarks drive it: its settings, its
// texts, and a recording host in the window's place.
#pragma once

#include "Game.h"
#include "RecordingHost.h"
#include "Types.h"

struct GameFixture {
    kestrune::SettingsRecord settings;
    kestrune::Messages messages;
    RecordingHost host;
    // The game holds the settings and texts by reference: changing them here changes what it reads.
    kestrune::Game game{host, settings, messages};

    GameFixture() = default;
    explicit GameFixture(const kestrune::Messages& texts)
        : messages(texts)
    {
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;
};
