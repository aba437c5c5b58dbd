#pragma once

// What every test includes: GoogleTest, taught to print Qt's types, and the fixtures that most tests need.

#include <support/BuildPaths.h>
#include <support/ChildProcess.h>
#include <support/Configuration.h>
#include <support/Sandbox.h>
#include <support/TestFiles.h>
#include <support/Wait.h>

#include <QDebug>
#include <QVariant>

#include <gmock/gmock.h>

#include <ostream>

namespace tavorin::test {

template<typename Value>
void printAsQDebug(const Value &value, std::ostream *stream)
{
    constexpr int kLongestText = 2000;
    QString text;
    QDebug(&text).nospace() << value;
    *stream << text.left(kLongestText).toStdString();
}

} // namespace tavorin::test

inline void PrintTo(const QString &value, std::ostream *stream)
{
    tavorin::test::printAsQDebug(value, stream);
}

inline void PrintTo(const QByteArray &value, std::ostream *stream)
{
    tavorin::test::printAsQDebug(value, stream);
}

inline void PrintTo(const QVariant &value, std::ostream *stream)
{
    tavorin::test::printAsQDebug(value, stream);
}

inline void PrintTo(const tavorin::test::FileTree &value, std::ostream *stream)
{
    tavorin::test::printAsQDebug(value, stream);
}

/// For SCOPED_TRACE and for the messages of assertions.
inline std::ostream &operator<<(std::ostream &stream, const QString &text)
{
    return stream << text.toStdString();
}
