#pragma once
#include <functional>

class QWidget;

// Runs `then` once, in the pass of the event loop after `window` was first
// painted: work the window does not need to show (a hash made for later, a
// print engine readied) waits until the user sees the window.
void after_first_paint(QWidget* window, std::function<void()> then);
