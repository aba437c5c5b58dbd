#include "KDownloadParams.h"

KDownloadParams &KDownloadParams::setUrl(const QString &url)
{
    m_url = url;
    return *this;
}

KDownloadParams &KDownloadParams::setSavePath(const QString &path)
{
    m_savePath = path;
    return *this;
}

KDownloadParams &KDownloadParams::setOperation(Operation operation)
{
    m_operation = operation;
    return *this;
}

KDownloadParams &KDownloadParams::setTag(const QString &tag)
{
    m_tag = tag;
    return *this;
}

KDownloadParams &KDownloadParams::setHeader(const QString &name, const QString &value)
{
    m_headers.append({name, value});
    return *this;
}

KDownloadParams &KDownloadParams::setUploadData(const QByteArray &data)
{
    m_uploadData = data;
    return *this;
}

KDownloadParams &KDownloadParams::setUploadFilePath(const QString &path)
{
    m_uploadFilePath = path;
    return *this;
}

KDownloadParams &KDownloadParams::setEnableRetry(bool enable)
{
    m_retry = enable;
    return *this;
}

KDownloadParams &KDownloadParams::setEnableForceResumeMode(bool enable)
{
    m_forceResume = enable;
    return *this;
}
