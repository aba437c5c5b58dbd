#pragma once

#include "pages/Page.h"

class KDrawComboBox;
class KSwitchButton;
class QLabel;

/// The file dialog's drawn controls: buttons, a check box, the type switch and the three combo boxes. A control whose
/// image is missing is not made, and the page names the file.
class FileDialogPage : public Page
{
    Q_OBJECT

public:
    FileDialogPage();

    void walk(Walkthrough &walkthrough) override;

private:
    void addButtons();
    void addChoices();
    void addCombos();
    /// A fixed area of the column that the controls are placed on.
    [[nodiscard]] QWidget *addCanvas(int width, int height);
    /// The image's full path, or empty after naming it as missing.
    [[nodiscard]] QString image(const QString &name);

    QLabel *m_missing = nullptr;
    QStringList m_missingNames;
    KSwitchButton *m_switch = nullptr;
    KDrawComboBox *m_nameBox = nullptr;
};
