#pragma once

#include <QEventLoop>

#include <cstdlib>

/// The loop that a benchmark's page ends, by calling finish() on the object that it is given as "loop".
class PageLoop : public QEventLoop
{
    Q_OBJECT

public:
    Q_INVOKABLE void finish(bool succeeded) { exit(succeeded ? EXIT_SUCCESS : EXIT_FAILURE); }
};
