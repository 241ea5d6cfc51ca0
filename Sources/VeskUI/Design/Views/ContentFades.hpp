#pragma once

// Content that comes, goes or is replaced with a fade, for views that rebuild what they show
// rather than animate it in place.

#include "VeskUI/Design/ThemeMetrics.hpp"

class QWidget;

namespace kestrune {

// Content built anew because of a change made inside `withMotion` fades in with that movement;
// outside one it shows at once.
void revealWithMotion(QWidget* content);
// Content that replaces other content cross-fades with it: a picture of the old content, laid over
// it where it was, fades out while the new content fades in. The caller deletes the old content.
// Either may be none, or the same widget about to change what it draws: what is not there does not
// fade. Instant animations show the new content at once.
void crossFade(QWidget* outgoing, QWidget* incoming, const Theme::Movement& movement);

} // namespace kestrune
