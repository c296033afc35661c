#pragma once

#include <QIcon>

// The icon every window carries: the 38 x 36 original and the standard sizes from 16 to 256,
// so that docks and task switchers never upscale a small picture. The build stores them as
// bare pixels, which start-up shows without decoding.
QIcon applicationIcon();
