#pragma once

#include "tests/support/game/BattleSandbox.h"

#include <gmock/gmock.h>

// The base of every battle test.
class BattleFixture : public testing::Test, public BattleSandbox
{
};
