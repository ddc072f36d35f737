// Pictures drawn for high-density screens: "name@2x.png" beside "name.png".
#pragma once

#include <QPixmap>
#include <QString>

// The picture at path, or its "@2x" twin when some screen is scaled above 100 % and the twin
// exists. For pictures that are stretched rather than drawn at their own size (QIcon already
// picks the density of pictures drawn at their own size).
QPixmap densePicture(const QString& path);
