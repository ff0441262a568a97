#pragma once

#include <QLabel>
#include <QString>

// A caption standing left of its value, right-aligned so that the captions
// of a column end at one edge.
inline QLabel *captionLabel(QWidget *parent, const QString &text, const char *objectName)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
