#pragma once

#include <tavorin/Export.h>

/// A plug-in's control that a host hands to KtvInputBox::init() beside its IFileDialogHostEx. The facade keeps it for
/// the host and calls nothing on it.
class TAVORIN_EXPORT IPluginExControlBase
{
public:
    IPluginExControlBase() = default;
    IPluginExControlBase(const IPluginExControlBase &) = delete;
    IPluginExControlBase &operator=(const IPluginExControlBase &) = delete;

protected:
    virtual ~IPluginExControlBase() = default;
};
