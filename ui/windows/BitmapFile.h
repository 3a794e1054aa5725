#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

// Reads a bitmap file as the splash picture does. An empty file gives a null picture; a missing,
// short, foreign or damaged file raises EError with the message the error box shows.
QImage LoadBitmapFile(const QString& fileName);

// The same for a file's whole contents already in memory.
QImage DecodeBitmap(const QByteArray& file);

// Reads a picture in the reader's named format only. Otherwise Qt's reader loads every image
// plugin first, to ask each whether it reads that format, which costs the start more than the
// reading does.
QImage ReadNamedFormat(QImageReader& reader);
