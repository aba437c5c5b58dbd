#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QString>
#include <QVariant>

class KxRubyPluginRespondor;

/// The side of a script plug-in, or of the module that hosts it, on which others call operations by name. The
/// library makes none and calls none; a subclass gives the operations their meaning. A Ruby script calls the
/// communicator that is a child of the application object with `Tav.call(objectName, operation, argument)`, on the
/// application's thread; nil, truth, numbers and text cross as `QVariant`, and anything else in the answer as its text.
class TAVORIN_EXPORT KxRubyPluginCommunicator : public QObject
{
    Q_OBJECT

public:
    /// A communicator whose operations answer nothing until a subclass gives them a meaning.
    explicit KxRubyPluginCommunicator(QObject *parent = nullptr);
    ~KxRubyPluginCommunicator() override;

    /// Runs the operation `name` and answers its result; the base answers an empty string.
    virtual QVariant call(const QString &name, const QVariant &argument);
    /// Starts the operation `name`, whose answers go to `respondor` as they come; the base does nothing.
    virtual void callWithRespondor(const QString &name, KxRubyPluginRespondor *respondor);
};

/// The receiver of the answers of an operation started with `KxRubyPluginCommunicator::callWithRespondor`.
class TAVORIN_EXPORT KxRubyPluginRespondor : public QObject
{
    Q_OBJECT

public:
    /// A receiver whose subclass handles the answers.
    explicit KxRubyPluginRespondor(QObject *parent = nullptr);
    ~KxRubyPluginRespondor() override;

    /// An answer on the way; the operation goes on.
    virtual void respond(const QString &name, const QVariant &answer) = 0;
    /// The last answer: the operation has ended.
    virtual void finish(const QString &name, const QVariant &result) = 0;
    /// The operation has failed and ends without a result.
    virtual void fail(const QString &name, const QString &reason) = 0;
};
