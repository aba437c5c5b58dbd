#pragma once

#include "Sink.h"

namespace tavorin::netfetch {

class MemorySink final : public Sink
{
public:
    bool open() override { return true; }
    bool restart(const QByteArray &validator) override;
    bool append(Bytes bytes) override;
    Outcome finish(const QDateTime &modified) override;

    qint64 size() const override { return m_data.size(); }
    QByteArray validator() const override { return m_validator; }
    KDownloadErrorInfo error() const override;

private:
    QByteArray m_data;
    QByteArray m_validator;
};

} // namespace tavorin::netfetch
