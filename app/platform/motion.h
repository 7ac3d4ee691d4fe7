#pragma once
// Whether transient widgets (the toast) slide into place or appear there at
// once. On by default; tests turn it off so they never read a position
// half-way through a slide.

namespace dinevo::Motion {

bool enabled();
void setEnabled(bool enabled);

} // namespace dinevo::Motion
