#pragma once
// The offscreen platform's one screen is 800 x 600, narrower than the main window and
// its toolbar at their least size; a desktop's is not. A test whose windows are measured
// as on a desktop calls this before its application is made (from its `initMain`), and
// runs on one screen of 1920 x 1080. Another platform than offscreen is left as it is.

namespace testsupport {
void useDesktopScreen();
} // namespace testsupport
