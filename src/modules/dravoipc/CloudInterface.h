#pragma once

#include <CloudClient.h>
#include <CloudEvents.h>

#include <QString>

#include <memory>

/// What the module "dravoipc" and the cloud client share.
namespace dravocloud {

/// The local socket of the cloud client, one per user.
inline constexpr char16_t kPipeName[] = u"tavorin_cloud_client";

/// The client's program, in the program folder.
inline constexpr char kClientProgram[] = "dravoclient.exe";

[[nodiscard]] inline QString toQString(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace dravocloud
