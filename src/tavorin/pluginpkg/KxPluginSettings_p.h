/*
 * Offers one interface to settings with two sources behind it: a file that is loaded on demand
 * into a cache, and a block of bytes handed over at construction. Callers name a value by group
 * and key and need not know which source answers. The memory source drops every change.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

/// Where the values of a KxPluginSettings come from and go to.
class KxPluginSettingsAbstractImpl
{
public:
    using Groups = QMap<QString, QVariantMap>;

    virtual ~KxPluginSettingsAbstractImpl() = default;

    // Reading is not const, which leaves an implementation free to fill its cache during the call.
    [[nodiscard]] virtual QVariant read(const QString &group, const QString &key, const QVariant &defaultValue) = 0;
    [[nodiscard]] virtual bool contains(const QString &group, const QString &key) = 0;
    virtual void write(const QString &group, const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &group, const QString &key) = 0;
    virtual void sync() = 0;
};

class KxPluginSettingsFileImpl : public KxPluginSettingsAbstractImpl
{
public:
    // The two flags are neighbouring bools, so a call that swaps them still compiles.
    KxPluginSettingsFileImpl(const QString &file, bool signedFile, bool readOnly);

    QVariant read(const QString &group, const QString &key, const QVariant &defaultValue) override;
    bool contains(const QString &group, const QString &key) override;
    void write(const QString &group, const QString &key, const QVariant &value) override;
    void remove(const QString &group, const QString &key) override;
    void sync() override;

private:
    /// Whether the cache may be used. Until a signed file has been read, each call looks for one again.
    [[nodiscard]] bool load();

    const QString m_file;
    const bool m_signedFile;
    const bool m_readOnly;
    bool m_loaded = false;
    Groups m_cache;
};

class KxPluginSettingsMemoryImpl : public KxPluginSettingsAbstractImpl
{
public:
    explicit KxPluginSettingsMemoryImpl(const QByteArray &data);

    QVariant read(const QString &group, const QString &key, const QVariant &defaultValue) override;
    bool contains(const QString &group, const QString &key) override;
    // Dropped without an error: a read() that follows still answers from the constructor's data.
    void write(const QString &, const QString &, const QVariant &) override { }
    void remove(const QString &, const QString &) override { }
    void sync() override { }

private:
    // Being const, it has to be filled in the constructor's initializer list.
    const Groups m_groups;
};
