#pragma once

#include <tavorin/Export.h>

/// A plug-in's control that a host may hand to KtvInputBox::init() beside its IFileDialogHostEx. The dialog needs
/// nothing of it: the facade neither keeps it nor calls it.
class TAVORIN_EXPORT IPluginExControlBase
{
public:
    IPluginExControlBase() = default;
    IPluginExControlBase(const IPluginExControlBase &) = delete;
    IPluginExControlBase &operator=(const IPluginExControlBase &) = delete;

protected:
    virtual ~IPluginExControlBase() = default;
};
