/*
 * Measures frame cost in a 256x192 window and prints it beside the canvas rectangle; it asserts
 * nothing. The window must exist before the game's init. Ten untimed rounds of poll, update and
 * draw follow the resize, then 1000 timed ones.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include "core/Game.h"
#include "platform_testing.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
TEST(W, Size) {
  orvane_test::ensureWindow();
  auto game = std::make_shared<vorel_game::Game>();
  game->init();
  for (int size : {256}) {
    SetWindowSize(size, size * 3 / 4);
    for (int i = 0; i < 10; i++) { platform_testing::pollInput(); game->update(); game->draw(); }
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; i++) { platform_testing::pollInput(); game->update(); game->draw(); }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Rectangle d = game->getCanvasDestination();
    std::printf("window %dx%d (%.0f %.0f %.0f) %.2f ms/frame\n", GetScreenWidth(), GetScreenHeight(), d.x, d.width, d.height, s * 5);
  }
  game->shutdown();
}
