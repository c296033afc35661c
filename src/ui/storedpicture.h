#pragma once

#include <QPixmap>
#include <QString>

// A picture the build stored as bare pixels (width and height as big-endian 32-bit numbers,
// then RGBA rows), shown without decoding. Null if the resource is missing or its size does
// not match.
QPixmap storedPicture(const QString &resource);
