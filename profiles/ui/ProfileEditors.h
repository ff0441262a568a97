#pragma once

#include "profiles/Profile.h"

#include <QHash>
#include <QWidget>

#include <initializer_list>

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

    // nullptr on the settings dialog.
    ValueListEditor *outputRows() const;
    ValueListEditor *videoRows() const;
    ValueListEditor *audioRows() const;
    ValueListEditor *advancedRows() const;
    // 0 video, 1 audio, 2 advanced (ProfileEditorIndex); nullptr otherwise.
    ValueListEditor *editor(int index) const;

    // The bars and their fold buttons; the output ones are nullptr on the settings dialog.
    FoldHeader *outputHeader() const;
    FoldHeader *videoHeader() const;
    FoldHeader *audioHeader() const;
    FoldHeader *advancedHeader() const;
    QToolButton *outputFoldButton() const;
    QToolButton *videoFoldButton() const;
    QToolButton *audioFoldButton() const;
    QToolButton *advancedFoldButton() const;
    QScrollArea *scrollBox() const { return m_scrollBox; }

    // Shows the profile file at path in the video, audio and advanced
    // editors and returns true; returns false, changing nothing, when there
    // is no file there. Each row's value is set after its kind, so a watch on
    // an editor sees the final row, and each editor becomes 18 pixels per
    // row high (an empty one counts one row); the fold buttons are left as
    // they are. A load that fails shows what it read (nothing when the file
    // cannot be read; the parameters up to a bad Index, that one with an
    // empty value), leaves the heights, and fails with the reason.
    Result<bool> loadProfile(const QString &path);
    // Replaces the rows with the parameters the profile shows (see
    // Profile::shownCount()); the heights fit the rows unless the profile
    // has a fault.
    void showProfile(const Profile &profile);
    // The profile as loaded, with the texts the editors show now.
    void writeShownValues(Profile &profile) const;
    // The value of the first row of key (ASCII case ignored) in the video,
    // audio or advanced editor; empty when there is none. A walk over a
    // profile asks once per parameter, so rows are found through an index
    // of keys, made again whenever rows come or go.
    QString shownValue(int editor, const QString &key) const;
    // The profile the editors show: its output extension, empty when no
    // load has read a file.
    QString shownExtension() const { return m_shownExtension; }

    // Repaints every editor of this panel, output included, so that only
    // the one with the keyboard shows its current key in colour.
    void repaintEditors();

    // What the fold buttons do: "+" unfolds to 18 pixels per row plus one and shows
    // "-"; otherwise the editor folds to one pixel and the button shows "+".
    void toggleOutputSection();
    void toggleVideoSection();
    void toggleAudioSection();
    void toggleAdvancedSection();

private:
    struct Section
    {
        FoldHeader *bar = nullptr;
        ValueListEditor *editor = nullptr;
    };

    Section addSection(const char *name, std::initializer_list<const char *> keys, int keyWidth);
    void fold(const Section &section);
    void watchRows(int editor);

    QString m_shownExtension;
    // Whether the profile shown is one the program ships (its texts translated).
    bool m_shippedTexts = false;
    QScrollArea *m_scrollBox;
    Section m_output;
    Section m_video;
    Section m_audio;
    Section m_advanced;
    // Per profile editor: folded key -> its first row; empty when stale.
    mutable QHash<QString, int> m_rowOfKey[3];
    mutable bool m_rowOfKeyValid[3] = {false, false, false};
};
