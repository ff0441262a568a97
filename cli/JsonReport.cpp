/*
 * Turns each report event into a QJsonObject of its own fields. The private write() adds the event
 * name and sends the object out as compact JSON, one line per event. Notes go to the same stream
 * as every other event, unlike the plain line report.
 */
#include "cli/JsonReport.h"

#include "cli/ConsoleText.h"

#include <QJsonDocument>

void JsonReport::write(const QString &event, QJsonObject object)
{
    // Added last, so "event" overwrites any field of the same name; the object arrives as a copy,
    // so the caller's object is left as it was.
    object.insert(QStringLiteral("event"), event);
    // Compact output holds no line breaks, so with the trailing newline each event is exactly one
    // line a script can read.
    writeConsole(m_stream, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
}

void JsonReport::taskStarted(const CliTaskEvent &task)
{
    // QJsonValue takes a qint64 rather than a quint64, so the id is cast.
    write(QStringLiteral("start"), {{QStringLiteral("id"), qint64(task.id)},
                                    {QStringLiteral("number"), task.number},
                                    {QStringLiteral("count"), task.count},
                                    {QStringLiteral("input"), task.input}});
}

void JsonReport::taskProgressed(quint64 id, int percent)
{
    write(QStringLiteral("progress"), {{QStringLiteral("id"), qint64(id)}, {QStringLiteral("percent"), percent}});
}

void JsonReport::totalProgressed(int percent, const QString &elapsed, const QString &remaining)
{
    write(QStringLiteral("total"), {{QStringLiteral("percent"), percent},
                                    {QStringLiteral("elapsed"), elapsed},
                                    {QStringLiteral("remaining"), remaining}});
}

// Sends the stable English status rather than the translated statusText, so a script reads the
// same words in any locale.
void JsonReport::taskFinished(const CliTaskEvent &task)
{
    write(QStringLiteral("end"), {{QStringLiteral("id"), qint64(task.id)},
                                  {QStringLiteral("number"), task.number},
                                  {QStringLiteral("input"), task.input},
                                  {QStringLiteral("status"), task.status},
                                  {QStringLiteral("detail"), task.detail}});
}

void JsonReport::noted(const QString &text)
{
    write(QStringLiteral("note"), {{QStringLiteral("text"), text}});
}

void JsonReport::finished(const CliSummary &summary)
{
    // The summary's warned count appears under the key "warnings".
    write(QStringLiteral("finished"), {{QStringLiteral("completed"), summary.completed},
                                       {QStringLiteral("warnings"), summary.warned},
                                       {QStringLiteral("failed"), summary.failed},
                                       {QStringLiteral("stopped"), summary.stopped},
                                       {QStringLiteral("exit"), summary.exitCode}});
}
