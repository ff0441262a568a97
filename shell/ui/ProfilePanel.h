#pragma once

#include "platform/Result.h"

#include <QGroupBox>
#include <QString>

class Profile;
class ProfileEditors;
class ValueListEditor;

// The "Profile Detail" group: the per-task output rows and the chosen
// profile's video, audio and advanced editors, with one key column width.
class ProfilePanel final : public QGroupBox
{
    Q_OBJECT
public:
    explicit ProfilePanel(QWidget *parent = nullptr);

    ProfileEditors *editors() const { return m_editors; }
    ValueListEditor *outputRows() const;
    ValueListEditor *videoRows() const;

    // Sets the row named key (ASCII case ignored; appended when missing) in
    // editor 0 (output), 1 (video), 2 (audio) or 3 (advanced); any other
    // number does nothing.
    void setEditorValue(int editor, const QString &key, const QString &value);

    // Shows the profile file at path; see ProfileEditors::loadProfile.
    Result<bool> loadProfile(const QString &path);
    QString shownExtension() const;
    void writeShownValues(Profile &profile) const;

    // The width the panel wants at the window's default size in this font.
    int defaultWidth() const;
    // The editors in the order Tab visits them.
    QList<QWidget *> tabStops() const;

private:
    ProfileEditors *m_editors;
};
