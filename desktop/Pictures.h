// The program's own pictures, each also drawn for high-density screens: "name@2x.png" beside
// "name.png".
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

// A PNG picture of the program's own. Told the format and not to guess it, Qt's reader decodes it
// at once; left to guess, it first loads every image format plug-in on the system to ask each
// whether it reads the file, which start-up would wait for.
QImage readPicture(const QString& path);

// Starts decoding the pictures at paths on another thread. The first read of a picture after
// this waits for them, and takes them as they are rather than decoding the files again. Only
// once the application object exists: Qt's image reader sets up its plug-in loader at first use,
// from the application's paths.
void decodePicturesAhead(const QStringList& paths);

// The picture at path, or its "@2x" twin when some screen is scaled above 100 % and the twin
// exists. For pictures that are stretched rather than drawn at their own size.
QImage densePicture(const QString& path);

// The picture as an icon, with its "@2x" twin under the same condition, as QIcon::addFile
// would add them: the icon picks the one for the density it is drawn at.
QIcon pictureIcon(const QString& path);
