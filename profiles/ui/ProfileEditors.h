#pragma once

#include "profiles/ProfileFiles.h"

#include <QHash>
#include <QWidget>

class FoldHeader;
class QScrollArea;
class QToolButton;
class ValueListEditor;

// The scroll box that stacks the profile editors under their fold bars:
// on the main window "Output" (the per-task editor), "Video", "Audio" and
// "Advanced" with keys 95 pixels wide; on the settings dialog "Video",
// "Audio" and "Advanced" with keys 160 pixels wide. Each window has its own.
class ProfileEditors final : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { MainWindow, SettingsDialog };

    explicit ProfileEditors(Kind kind, QWidget *parent = nullptr);

    Kind EditorsKind() const { return m_kind; }

    // nullptr on the settings dialog.
    ValueListEditor *vleOutput() const;
    ValueListEditor *vleVideo() const;
    ValueListEditor *vleAudio() const;
    ValueListEditor *vleAdvanced() const;
    // 0 video, 1 audio, 2 advanced (ProfileEditorIndex); nullptr otherwise.
    ValueListEditor *Editor(int index) const;

    // The bars and their fold buttons; the output ones are nullptr on the settings dialog.
    FoldHeader *panOutput() const;
    FoldHeader *panVideo() const;
    FoldHeader *panAudio() const;
    FoldHeader *panAdvanced() const;
    QToolButton *btnOutput() const;
    QToolButton *btnVideo() const;
    QToolButton *btnAudio() const;
    QToolButton *btnAdvanced() const;
    QScrollArea *ScrollBox1() const { return m_scrollBox; }

    // Replaces the rows of the video, audio and advanced editors. Each row's
    // value is set after its kind, so a watch on the editor sees the final
    // row. With fitHeights each editor becomes 18 pixels per row high (an
    // empty one counts one row); the fold buttons are left as they are. A
    // load that failed part-way passes the rows it got and no fitHeights.
    void ApplyProfileRows(const ProfileRows &rows, bool fitHeights = true);

    // The shown value of a row of the video, audio or advanced editor, for
    // building the encoder's arguments and for saving a profile. A walk over
    // a profile asks once per parameter, so rows are found through an index
    // of keys, made again whenever rows come or go.
    EditorLookup Lookup() const;

    // Repaints every editor of this panel, output included, so that only
    // the one with the keyboard shows its current key in colour.
    void RepaintEditors();

    // The fold buttons: "+" unfolds to 18 pixels per row plus one and shows
    // "-"; otherwise the editor folds to one pixel and the button shows "+".
    void btnOutputClick();
    void btnVideoClick();
    void btnAudioClick();
    void btnAdvancedClick();

private:
    struct Section
    {
        FoldHeader *Bar = nullptr;
        ValueListEditor *Editor = nullptr;
    };

    Section AddSection(const QString &caption, const QStringList &keys, int keyWidth);
    void Fold(const Section &section);
    void WatchRows(int editor);
    QString ShownValue(int editor, const QString &key) const;

    Kind m_kind;
    QScrollArea *m_scrollBox;
    Section m_output;
    Section m_video;
    Section m_audio;
    Section m_advanced;
    // Per profile editor: folded key -> its first row; empty when stale.
    mutable QHash<QString, int> m_rowOfKey[3];
    mutable bool m_rowOfKeyValid[3] = {false, false, false};
};
