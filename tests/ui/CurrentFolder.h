#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Runs a test in an empty folder of its own, as the process's current directory, where the
// splash looks for "Tutorial.bmp".
class InEmptyFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }

    void TearDown() override { QDir::setCurrent(previous_); }

    static void WriteSplashFile(const QByteArray& bytes)
    {
        QFile file(QStringLiteral("Tutorial.bmp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static void RemoveSplashFile() { QFile::remove(QStringLiteral("Tutorial.bmp")); }

private:
    QTemporaryDir folder_;
    QString previous_;
};
