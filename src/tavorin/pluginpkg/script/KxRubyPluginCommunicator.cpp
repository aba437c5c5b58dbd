#include "KxRubyPluginCommunicator.h"

KxRubyPluginCommunicator::KxRubyPluginCommunicator(QObject *parent)
    : QObject(parent)
{
}

KxRubyPluginCommunicator::~KxRubyPluginCommunicator() = default;

QVariant KxRubyPluginCommunicator::call(const QString &, const QVariant &)
{
    return QVariant(QString(""));
}

void KxRubyPluginCommunicator::callWithRespondor(const QString &, KxRubyPluginRespondor *) { }

KxRubyPluginRespondor::KxRubyPluginRespondor(QObject *parent)
    : QObject(parent)
{
}

KxRubyPluginRespondor::~KxRubyPluginRespondor() = default;
