// Switching accessibility on as an assistive technology does, for tests and benchmarks.
#pragma once

// Turns the platform's accessibility on or off, as an assistive technology that starts or stops
// listening does, and returns whether QAccessible::isActive() now says so. QAccessible::setActive
// only tells the activation observers; QAccessible::isActive(), which lets every event through or
// not, reads the platform's own switch, which Qt's public interface leaves to the platform. Works
// on the offscreen platform the tests and benchmarks run on.
bool SetPlatformAccessibilityActive(bool active);
