<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Kelvane</source>
        <translation>Über Kelvane</translation>
    </message>
    <message>
        <source>Kelvane icon</source>
        <translation>Kelvane-Symbol</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>A batch video converter.</source>
        <translation>Ein Stapel-Videokonverter.</translation>
    </message>
    <message>
        <source>Web:</source>
        <translation>Web:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AtomicSave</name>
    <message>
        <source>it is a symbolic link</source>
        <translation>sie ist eine symbolische Verknüpfung</translation>
    </message>
</context>
<context>
    <name>BatchDesktopReport</name>
    <message>
        <source>Conversion finished with errors</source>
        <translation>Konvertierung mit Fehlern beendet</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung beendet</translation>
    </message>
    <message>
        <source>%1 succeeded, %2 failed.</source>
        <translation>%1 erfolgreich, %2 fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>BatchRunner</name>
    <message>
        <source>The encoder crashed.</source>
        <translation>Der Encoder ist abgestürzt.</translation>
    </message>
    <message>
        <source>The encoder ended with exit code %1.</source>
        <translation>Der Encoder wurde mit dem Exit-Code %1 beendet.</translation>
    </message>
    <message>
        <source>The output could not be moved to %1: %2</source>
        <translation>Die Ausgabe konnte nicht nach %1 verschoben werden: %2</translation>
    </message>
    <message>
        <source>The output could not be written in %1: %2</source>
        <translation>Die Ausgabe konnte nicht in %1 geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>BatchTexts</name>
    <message>
        <source>Output path does not exist</source>
        <translation>Ausgabepfad nicht vorhanden</translation>
    </message>
    <message>
        <source>The output path does not exist. Please specify another one.</source>
        <translation>Der Ausgabepfad existiert nicht. Bitte geben Sie einen anderen an.</translation>
    </message>
    <message>
        <source>The encoder &quot;%1&quot; could not be started.</source>
        <translation>Der Encoder „%1“ konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Encoder not found</source>
        <translation>Encoder nicht gefunden</translation>
    </message>
    <message>
        <source>Kelvane converts with ffmpeg, which was not found (looked for &quot;%1&quot;). Install it, for example with &quot;sudo apt-get install ffmpeg&quot;, then press Start again.</source>
        <translation>Kelvane konvertiert mit ffmpeg, das nicht gefunden wurde (gesucht wurde &quot;%1&quot;). Installieren Sie es, zum Beispiel mit &quot;sudo apt-get install ffmpeg&quot;, und drücken Sie dann erneut auf Start.</translation>
    </message>
    <message>
        <source>Neither ffmpeg nor the probe helper kelvane-probe was found, so Kelvane can neither read the videos&apos; lengths nor convert them. Install ffmpeg, for example with &quot;sudo apt-get install ffmpeg&quot;.</source>
        <translation>Weder ffmpeg noch das Hilfsprogramm kelvane-probe wurde gefunden, daher kann Kelvane die Länge der Videos weder lesen noch die Videos konvertieren. Installieren Sie ffmpeg, zum Beispiel mit &quot;sudo apt-get install ffmpeg&quot;.</translation>
    </message>
    <message>
        <source>The disk is full: there is no room left in &quot;%1&quot; for the output.</source>
        <translation>Der Datenträger ist voll: In „%1“ ist kein Platz mehr für die Ausgabe.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is gone.</source>
        <translation>Der Ausgabeordner „%1“ ist verschwunden.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; is gone, so the conversion has stopped. The tasks not converted yet wait: make the folder again (or choose another one), then press Start.</source>
        <translation>Der Ausgabeordner „%1“ ist verschwunden, daher wurde die Konvertierung angehalten. Die noch nicht konvertierten Aufgaben warten: Legen Sie den Ordner wieder an (oder wählen Sie einen anderen) und klicken Sie dann auf Start.</translation>
    </message>
    <message>
        <source>Conversion Stopped</source>
        <translation>Konvertierung angehalten</translation>
    </message>
    <message>
        <source>The conversion was stopped.</source>
        <translation>Die Konvertierung wurde angehalten.</translation>
    </message>
</context>
<context>
    <name>CliConversion</name>
    <message>
        <source>No profile is chosen yet; name one with --profile (kelvane-cli --list-profiles lists them).</source>
        <translation>Es ist noch kein Profil gewählt; nennen Sie eines mit --profile (kelvane-cli --list-profiles listet sie auf).</translation>
    </message>
    <message>
        <source>No output folder is chosen yet; name one with --output.</source>
        <translation>Es ist noch kein Ausgabeordner gewählt; nennen Sie einen mit --output.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist (--mkdir makes it).</source>
        <translation>Der Ausgabeordner „%1“ existiert nicht (--mkdir legt ihn an).</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; could not be made: %2</source>
        <translation>Der Ausgabeordner „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Not added: %1</source>
        <translation>Nicht hinzugefügt: %1</translation>
    </message>
    <message>
        <source>The list file &quot;%1&quot; could not be read; its inputs were not added.</source>
        <translation>Die Listendatei „%1“ konnte nicht gelesen werden; ihre Eingaben wurden nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>ffmpeg was not found. Install it, for example with &quot;sudo apt-get install ffmpeg&quot;.</source>
        <translation>ffmpeg wurde nicht gefunden. Installieren Sie es, zum Beispiel mit „sudo apt-get install ffmpeg“.</translation>
    </message>
    <message>
        <source>Not converted: %1 (the range starts at %2, but the file is only %3 long)</source>
        <translation>Nicht umgewandelt: %1 (der Bereich beginnt bei %2, die Datei ist aber nur %3 lang)</translation>
    </message>
    <message>
        <source>Not converted: %1 (the encoder cannot read it)</source>
        <translation>Nicht umgewandelt: %1 (der Encoder kann sie nicht lesen)</translation>
    </message>
    <message>
        <source>Not converted: %1 (%2)</source>
        <translation>Nicht umgewandelt: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>CliOptions</name>
    <message>
        <source>--%1 takes a time in seconds or as H:M:S, not &quot;%2&quot;.</source>
        <translation>--%1 erwartet eine Zeit in Sekunden oder als H:M:S, nicht „%2“.</translation>
    </message>
    <message>
        <source>Unknown option &quot;%1&quot;. See kelvane-cli --help.</source>
        <translation>Unbekannte Option „%1“. Siehe kelvane-cli --help.</translation>
    </message>
    <message>
        <source>--%1 needs a value.</source>
        <translation>--%1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>--%1 takes no value.</source>
        <translation>--%1 nimmt keinen Wert.</translation>
    </message>
    <message>
        <source>--set takes &quot;PARAMETER=CHOICE&quot;, not &quot;%1&quot;.</source>
        <translation>--set erwartet „PARAMETER=AUSWAHL“, nicht „%1“.</translation>
    </message>
    <message>
        <source>--output needs a folder.</source>
        <translation>--output braucht einen Ordner.</translation>
    </message>
    <message>
        <source>--jobs takes a whole number from 1, not &quot;%1&quot;.</source>
        <translation>--jobs erwartet eine ganze Zahl ab 1, nicht „%1“.</translation>
    </message>
    <message>
        <source>--end must come after --start.</source>
        <translation>--end muss nach --start liegen.</translation>
    </message>
    <message>
        <source>Nothing to convert: name files, folders or list files. See kelvane-cli --help.</source>
        <translation>Nichts umzuwandeln: nennen Sie Dateien, Ordner oder Listendateien. Siehe kelvane-cli --help.</translation>
    </message>
    <message>
        <source>Usage: kelvane-cli [options] FILE|FOLDER|LIST.tmp...
Converts the files with a Kelvane profile and exits: 0 when every task completed,
1 when any failed or completed with warnings, 2 on a usage error, 130 when interrupted.

  --profile NAME        the profile (default: the one the window last used)
  --set &quot;PARAMETER=CHOICE&quot;
                        a parameter&apos;s choice, by caption; may be repeated
  --output DIR          the output folder (default: the window&apos;s)
  --mkdir               make the output folder when it does not exist
  --jobs N              conversions at once
  --start T, --end T    convert this range of every file (seconds or H:M:S)
  --overwrite           replace existing outputs
  --rename              number the output instead of replacing one
  --json                one JSON object per event on standard output
  --print-commands      print each task&apos;s encoder command and convert nothing
  --list-profiles       the profiles&apos; names
  --show-profile NAME   a profile&apos;s parameters and their choices
  --help, --version
</source>
        <translation>Aufruf: kelvane-cli [Optionen] DATEI|ORDNER|LISTE.tmp...
Wandelt die Dateien mit einem Kelvane-Profil um und endet: 0, wenn jede Aufgabe fertig wurde,
1, wenn eine fehlschlug oder mit Warnungen endete, 2 bei einem Aufruffehler, 130 nach einer Unterbrechung.

  --profile NAME        das Profil (Vorgabe: das zuletzt im Fenster benutzte)
  --set &quot;PARAMETER=AUSWAHL&quot;
                        die Auswahl eines Parameters, nach Beschriftung; wiederholbar
  --output ORDNER       der Ausgabeordner (Vorgabe: der des Fensters)
  --mkdir               den Ausgabeordner anlegen, wenn es ihn nicht gibt
  --jobs N              Umwandlungen gleichzeitig
  --start T, --end T    diesen Bereich jeder Datei umwandeln (Sekunden oder H:M:S)
  --overwrite           vorhandene Ausgaben ersetzen
  --rename              die Ausgabe nummerieren, statt eine zu ersetzen
  --json                ein JSON-Objekt je Ereignis auf der Standardausgabe
  --print-commands      den Encoder-Befehl jeder Aufgabe ausgeben und nichts umwandeln
  --list-profiles       die Namen der Profile
  --show-profile NAME   die Parameter eines Profils und ihre Auswahl
  --help, --version
</translation>
    </message>
</context>
<context>
    <name>CompletionAction</name>
    <message>
        <source>Completed with Errors</source>
        <translation>Mit Fehlern abgeschlossen</translation>
    </message>
    <message>
        <source>Conversion Failed</source>
        <translation>Konvertierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The conversion finished, but %1 of %2 tasks failed.</source>
        <translation>Die Konvertierung ist beendet, aber %1 von %2 Aufgaben sind fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>The conversion is completed successfully.</source>
        <translation>Die Konvertierung wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 of %2 tasks completed with warnings: their output may be shorter than asked or damaged (see the task&apos;s tooltip).</source>
        <translation>%1 von %2 Aufgaben wurden mit Warnungen abgeschlossen: Ihre Ausgabe ist womöglich kürzer als verlangt oder beschädigt (siehe den Tooltip der Aufgabe).</translation>
    </message>
    <message>
        <source>Completed with Warnings</source>
        <translation>Mit Warnungen abgeschlossen</translation>
    </message>
</context>
<context>
    <name>ConversionSession</name>
    <message>
        <source>The list file &quot;%1&quot; could not be read; its inputs were not added.</source>
        <translation>Die Listendatei „%1“ konnte nicht gelesen werden; ihre Eingaben wurden nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Kelvane: complete with warnings.</source>
        <translation>Kelvane: mit Warnungen abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>CustomSizeDialog</name>
    <message>
        <source>Video Size of output files</source>
        <translation>Videogröße der Ausgabedateien</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Please specify a proper width for output videos.</source>
        <translation>Bitte geben Sie eine gültige Breite für die Ausgabevideos an.</translation>
    </message>
    <message>
        <source>Incorrect Width</source>
        <translation>Ungültige Breite</translation>
    </message>
    <message>
        <source>The width must be an even number greater than 0.</source>
        <translation>Die Breite muss eine gerade Zahl größer als 0 sein.</translation>
    </message>
    <message>
        <source>Please specify a proper height for output videos.</source>
        <translation>Bitte geben Sie eine gültige Höhe für die Ausgabevideos an.</translation>
    </message>
    <message>
        <source>Incorrect Height</source>
        <translation>Ungültige Höhe</translation>
    </message>
    <message>
        <source>The height must be an even number greater than 0.</source>
        <translation>Die Höhe muss eine gerade Zahl größer als 0 sein.</translation>
    </message>
</context>
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>it holds a line break</source>
        <translation>der Text enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>it holds a null character</source>
        <translation>der Text enthält ein Nullzeichen</translation>
    </message>
    <message>
        <source>it holds a character that cannot be written as text</source>
        <translation>der Text enthält ein Zeichen, das sich nicht als Text schreiben lässt</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>a key cannot hold &quot;=&quot;</source>
        <translation>ein Schlüssel darf kein „=“ enthalten</translation>
    </message>
    <message>
        <source>a key cannot begin with &quot;[&quot;</source>
        <translation>ein Schlüssel darf nicht mit „[“ beginnen</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot; to file &quot;%2&quot;: %3.</source>
        <translation>„%1“ kann nicht in die Datei „%2“ geschrieben werden: %3.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is not a regular file.</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. Sie ist keine normale Datei.</translation>
    </message>
</context>
<context>
    <name>InputAdder</name>
    <message>
        <source>the folder cannot be read</source>
        <translation>der Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>existiert nicht</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8; rename the file to convert it</source>
        <translation>sein Name ist kein gültiges UTF-8; benennen Sie die Datei um, um sie zu konvertieren</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>sie kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the encoder cannot read it: %1</source>
        <translation>der Encoder kann sie nicht lesen: %1</translation>
    </message>
</context>
<context>
    <name>InputRules</name>
    <message>
        <source>%1 Files (%2)</source>
        <translation>%1-Dateien (%2)</translation>
    </message>
    <message>
        <source>All Supported Files (%1)</source>
        <translation>Alle unterstützten Dateien (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 line %2 (it holds a null character)</source>
        <translation>%1 Zeile %2 (sie enthält ein Nullzeichen)</translation>
    </message>
</context>
<context>
    <name>JobArguments</name>
    <message>
        <source>Subtitle track %1 left out: %2 files cannot hold subtitles of this kind.</source>
        <translation>Untertitelspur %1 weggelassen: %2-Dateien können Untertitel dieser Art nicht aufnehmen.</translation>
    </message>
    <message>
        <source>Subtitle track %1 left out: %2 files cannot hold subtitles.</source>
        <translation>Untertitelspur %1 weggelassen: %2-Dateien können keine Untertitel aufnehmen.</translation>
    </message>
    <message>
        <source>Subtitle track %1 left out: its format cannot be converted for %2 files.</source>
        <translation>Untertitelspur %1 weggelassen: Ihr Format lässt sich für %2-Dateien nicht umwandeln.</translation>
    </message>
    <message>
        <source>Subtitle track %1 left out: %2 files cannot hold text subtitles.</source>
        <translation>Untertitelspur %1 weggelassen: %2-Dateien können keine Text-Untertitel aufnehmen.</translation>
    </message>
    <message>
        <source>Subtitle track %1 was not burned in: its format cannot be drawn.</source>
        <translation>Untertitelspur %1 wurde nicht eingebrannt: Ihr Format lässt sich nicht zeichnen.</translation>
    </message>
    <message>
        <source>Audio track %1 left out: %2 files hold one audio track only.</source>
        <translation>Tonspur %1 weggelassen: %2-Dateien nehmen nur eine Tonspur auf.</translation>
    </message>
    <message>
        <source>video (%1)</source>
        <translation>Video (%1)</translation>
    </message>
    <message>
        <source>audio track %1 (%2)</source>
        <translation>Tonspur %1 (%2)</translation>
    </message>
    <message>
        <source>subtitle track %1 (%2)</source>
        <translation>Untertitelspur %1 (%2)</translation>
    </message>
</context>
<context>
    <name>LineReport</name>
    <message>
        <source>Converting %1</source>
        <translation>Umwandeln: %1</translation>
    </message>
    <message>
        <source>%1 complete</source>
        <translation>%1 fertig</translation>
    </message>
    <message>
        <source>%1 with warnings</source>
        <translation>%1 mit Warnungen</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 abgebrochen</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>
[... output left out ...]
</source>
        <translation>
[... Ausgabe ausgelassen ...]
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Kelvane V%1</source>
        <translation>Kelvane V%1</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Not added</source>
        <translation>Nicht hinzugefügt</translation>
    </message>
    <message>
        <source>These could not be added to the Task List:

</source>
        <translation>Folgendes konnte nicht zur Aufgabenliste hinzugefügt werden:

</translation>
    </message>
    <message>
        <source>Add a directory to the Task List</source>
        <translation>Ein Verzeichnis zur Aufgabenliste hinzufügen</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Add Video Files</source>
        <translation>Videodateien hinzufügen</translation>
    </message>
    <message>
        <source>Add Directory</source>
        <translation>Verzeichnis hinzufügen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Resize the profile pane</source>
        <translation>Größe des Profilbereichs ändern</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>&amp;Setting</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Output Path:</source>
        <translation>Ausgabepfad:</translation>
    </message>
    <message>
        <source>Output Path</source>
        <translation>Ausgabepfad</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Select the output directory.</source>
        <translation>Wählen Sie das Ausgabeverzeichnis aus.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist. Create it?</source>
        <translation>Der Ausgabeordner „%1“ existiert nicht. Soll er angelegt werden?</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; could not be created: %2</source>
        <translation>Der Ausgabeordner „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Convert Again</source>
        <translation>Erneut konvertieren</translation>
    </message>
    <message>
        <source>Every task in the list is complete. Convert them all again?</source>
        <translation>Alle Aufgaben der Liste sind abgeschlossen. Sollen alle erneut konvertiert werden?</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>Protokoll: %1</translation>
    </message>
    <message>
        <source>Remove all %1 tasks from the list?</source>
        <translation>Alle %1 Aufgaben aus der Liste entfernen?</translation>
    </message>
    <message>
        <source>A conversion is running. Stop it and quit?</source>
        <translation>Eine Konvertierung läuft. Abbrechen und beenden?</translation>
    </message>
    <message>
        <source>The profile stored in &quot;%1&quot; (Profile=%2) is not one of the %3 profiles; the first one, &quot;%4&quot;, is chosen instead.</source>
        <translation>Das in „%1“ gespeicherte Profil (Profile=%2) ist keines der %3 Profile; stattdessen wird das erste, „%4“, gewählt.</translation>
    </message>
    <message>
        <source>Remove Completed</source>
        <translation>Abgeschlossene entfernen</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Already in the list, put back in line to be converted again: %1</source>
        <translation>Schon in der Liste, wieder zum Konvertieren eingereiht: %1</translation>
    </message>
    <message>
        <source>KelvaneHelp.html</source>
        <extracomment>The file name of the help page in this language, beside the English KelvaneHelp.html.</extracomment>
        <translation>KelvaneHelp_de.html</translation>
    </message>
    <message>
        <source>No browser opened the help page. You can open it yourself; it is here:
%1</source>
        <translation>Kein Browser hat die Hilfeseite geöffnet. Sie können sie selbst öffnen; sie liegt hier:
%1</translation>
    </message>
    <message>
        <source>Log: %1 (in %2)</source>
        <translation>Protokoll: %1 (in %2)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>No file manager opened the output folder. It is here:
%1</source>
        <translation>Keine Dateiverwaltung hat den Ausgabeordner geöffnet. Er liegt hier:
%1</translation>
    </message>
    <message>
        <source>No output folder is set.</source>
        <translation>Es ist kein Ausgabeordner angegeben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder that can be opened.</source>
        <translation>„%1“ ist kein Ordner, der geöffnet werden kann.</translation>
    </message>
</context>
<context>
    <name>MediaProber</name>
    <message>
        <source>The encoder did not finish reading this file within %1 seconds.</source>
        <translation>Der Encoder hat diese Datei nicht innerhalb von %1 Sekunden fertig gelesen.</translation>
    </message>
</context>
<context>
    <name>OutputCheck</name>
    <message>
        <source>The output is %1 s long, but %2 s were to be converted.</source>
        <translation>Die Ausgabe ist %1 s lang, umgewandelt werden sollten aber %2 s.</translation>
    </message>
    <message>
        <source>The encoder met damaged or cut-short input: &quot;%1&quot;</source>
        <translation>Der Encoder stieß auf eine beschädigte oder abgeschnittene Eingabe: „%1“</translation>
    </message>
</context>
<context>
    <name>OutputEditor</name>
    <message>
        <source>New Filename</source>
        <translation>Neuer Dateiname</translation>
    </message>
    <message>
        <source>

The task keeps the name &quot;%1&quot;.</source>
        <translation>

Die Aufgabe behält den Namen „%1“.</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Tipp:</translation>
    </message>
    <message>
        <source>Please select a file in Task List.</source>
        <translation>Bitte wählen Sie eine Datei in der Aufgabenliste aus.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>

The task keeps the range %1 to %2.</source>
        <translation>

Die Aufgabe behält den Bereich %1 bis %2.</translation>
    </message>
</context>
<context>
    <name>OutputOverrides</name>
    <message>
        <source>The new file name cannot contain &quot;/&quot;: the output always goes into the output folder.</source>
        <translation>Der neue Dateiname darf kein „/“ enthalten: Die Ausgabe wird immer im Ausgabeordner abgelegt.</translation>
    </message>
    <message>
        <source>The new file name cannot contain control characters such as a line break or a tab.</source>
        <translation>Der neue Dateiname darf keine Steuerzeichen wie einen Zeilenumbruch oder einen Tabulator enthalten.</translation>
    </message>
    <message>
        <source>The new file name cannot be &quot;.&quot; or &quot;..&quot;: those name folders, not files.</source>
        <translation>Der neue Dateiname darf nicht „.“ oder „..“ lauten: Diese Namen bezeichnen Ordner, keine Dateien.</translation>
    </message>
    <message>
        <source>The new file name is too long for the file system: with its extension it takes %1 bytes, and at most %2 fit.</source>
        <translation>Der neue Dateiname ist für das Dateisystem zu lang: Mit seiner Endung belegt er %1 Bytes, höchstens %2 sind möglich.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time: type it as hours:minutes:seconds, such as 00:01:30.5.</source>
        <translation>„%1“ ist keine Zeit: Geben Sie sie als Stunden:Minuten:Sekunden ein, etwa 00:01:30.5.</translation>
    </message>
    <message>
        <source>The end time %1 is past the end of the input, which is %2 long.</source>
        <translation>Die Endzeit %1 liegt hinter dem Ende der Eingabe, die %2 lang ist.</translation>
    </message>
    <message>
        <source>The start time %1 is not before the end of the input (%2).</source>
        <translation>Die Startzeit %1 liegt nicht vor dem Ende der Eingabe (%2).</translation>
    </message>
    <message>
        <source>The start time %1 is not before the end time.</source>
        <translation>Die Startzeit %1 liegt nicht vor der Endzeit.</translation>
    </message>
    <message>
        <source>The end time %1 is not after the start time.</source>
        <translation>Die Endzeit %1 liegt nicht nach der Startzeit.</translation>
    </message>
    <message>
        <source>The new file name cannot be empty or blank: type a name for the output.</source>
        <translation>Der neue Dateiname darf nicht leer sein oder nur aus Leerzeichen bestehen: Geben Sie einen Namen für die Ausgabe ein.</translation>
    </message>
</context>
<context>
    <name>PowerOffCountdown</name>
    <message>
        <source>Turn Off Now</source>
        <translation>Jetzt ausschalten</translation>
    </message>
    <message>
        <source>The computer will be turned off in 1 second.</source>
        <translation>Der Computer wird in 1 Sekunde ausgeschaltet.</translation>
    </message>
    <message>
        <source>The computer will be turned off in %1 seconds.</source>
        <translation>Der Computer wird in %1 Sekunden ausgeschaltet.</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>The output folder &quot;%1&quot; cannot be stored in &quot;%2&quot;: its name holds a line break or another character the file cannot hold. The output folder stored before is kept.</source>
        <translation>Der Ausgabeordner „%1“ kann nicht in „%2“ gespeichert werden: Sein Name enthält einen Zeilenumbruch oder ein anderes Zeichen, das die Datei nicht aufnehmen kann. Der zuvor gespeicherte Ausgabeordner bleibt erhalten.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is %1 bytes long, far more than preferences take</source>
        <translation>sie ist %1 Bytes groß, weit mehr, als Einstellungen brauchen</translation>
    </message>
    <message>
        <source>it holds binary data, not text</source>
        <translation>sie enthält Binärdaten statt Text</translation>
    </message>
</context>
<context>
    <name>PreviewPane</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview video</source>
        <translation>Vorschauvideo</translation>
    </message>
    <message>
        <source>Playback position</source>
        <translation>Wiedergabeposition</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pause / Fortsetzen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Preview time</source>
        <translation>Vorschauzeit</translation>
    </message>
    <message>
        <source>Cannot play &quot;%1&quot;.</source>
        <translation>„%1“ kann nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>Cannot play &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht abgespielt werden: %2</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; is not a text file: it holds binary data. It is left as it is.</source>
        <translation>Das Profil „%1“ ist keine Textdatei: Es enthält Binärdaten. Es bleibt unverändert.</translation>
    </message>
    <message>
        <source>List index out of bounds (%1): parameter &quot;%2&quot; in file &quot;%3&quot;</source>
        <translation>Listenindex außerhalb des Bereichs (%1): Parameter „%2“ in der Datei „%3“</translation>
    </message>
</context>
<context>
    <name>ProfileChoices</name>
    <message>
        <source>&quot;%1&quot; is not a choice of &quot;%2&quot;. The choices are: %3.</source>
        <translation>„%1“ ist keine Auswahl von „%2“. Zur Wahl stehen: %3.</translation>
    </message>
    <message>
        <source>A size such as &quot;640x360&quot; is taken as well.</source>
        <translation>Eine Größe wie „640x360“ wird ebenfalls angenommen.</translation>
    </message>
    <message>
        <source>There is no profile &quot;%1&quot;. The profiles are: %2.</source>
        <translation>Es gibt kein Profil „%1“. Die Profile sind: %2.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; is gone.</source>
        <translation>Das Profil „%1“ ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; has no parameter &quot;%2&quot;. Its parameters are: %3.</source>
        <translation>Das Profil „%1“ hat keinen Parameter „%2“. Seine Parameter sind: %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is fixed in the profile &quot;%2&quot;.</source>
        <translation>„%1“ ist im Profil „%2“ fest vorgegeben.</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; (output %2)</source>
        <translation>Profil „%1“ (Ausgabe %2)</translation>
    </message>
    <message>
        <source>choices: %1</source>
        <translation>Auswahl: %1</translation>
    </message>
    <message>
        <source>any text</source>
        <translation>beliebiger Text</translation>
    </message>
</context>
<context>
    <name>ProfileEditors</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>New Filename</source>
        <translation>Neuer Dateiname</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video Codec</source>
        <translation>Video-Codec</translation>
    </message>
    <message>
        <source>Video Size</source>
        <translation>Videogröße</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Disable Video</source>
        <translation>Video deaktivieren</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio Codec</source>
        <translation>Audio-Codec</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Audio-Bitrate</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Disable Audio</source>
        <translation>Audio deaktivieren</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Bit Exact Algorithms</source>
        <translation>Bitgenaue Algorithmen</translation>
    </message>
    <message>
        <source>Deinterlace</source>
        <translation>Deinterlacing</translation>
    </message>
</context>
<context>
    <name>ProfilePanel</name>
    <message>
        <source>Profile Detail</source>
        <translation>Profildetails</translation>
    </message>
</context>
<context>
    <name>ProfileTexts</name>
    <message>
        <source>Video Codec</source>
        <translation>Video-Codec</translation>
    </message>
    <message>
        <source>Video Size</source>
        <translation>Videogröße</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Disable Video</source>
        <translation>Ohne Bild</translation>
    </message>
    <message>
        <source>Audio Codec</source>
        <translation>Audio-Codec</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Audio-Bitrate</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Disable Audio</source>
        <translation>Ohne Ton</translation>
    </message>
    <message>
        <source>Bit Exact Algorithms</source>
        <translation>Bitgenaue Algorithmen</translation>
    </message>
    <message>
        <source>Deinterlace</source>
        <translation>Zeilensprung entfernen</translation>
    </message>
    <message>
        <source>Audio Tracks</source>
        <translation>Tonspuren</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>MPEG-4 (Xvid compatible)</source>
        <translation>MPEG-4 (Xvid-kompatibel)</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Custom Size</source>
        <translation>Eigene Größe</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>First only</source>
        <translation>Nur die erste</translation>
    </message>
    <message>
        <source>Flash Video (Sorenson H.263)</source>
        <translation>Flash-Video (Sorenson H.263)</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Burn in the first</source>
        <translation>Ersten einbrennen</translation>
    </message>
    <message>
        <source>352x576 (PAL half D1)</source>
        <translation>352x576 (PAL halbes D1)</translation>
    </message>
    <message>
        <source>352x480 (NTSC half D1)</source>
        <translation>352x480 (NTSC halbes D1)</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Very high</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Small file</source>
        <translation>Kleine Datei</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>Ausgewogen</translation>
    </message>
    <message>
        <source>Smaller file</source>
        <translation>Kleinere Datei</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>ProgressPanel</name>
    <message>
        <source>No File</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Time Remaining:</source>
        <translation>Verbleibende Zeit:</translation>
    </message>
    <message>
        <source>Current Progress</source>
        <translation>Aktueller Fortschritt</translation>
    </message>
    <message>
        <source>Total Progress</source>
        <translation>Gesamtfortschritt</translation>
    </message>
    <message>
        <source>Converting:</source>
        <translation>Wird konvertiert:</translation>
    </message>
    <message>
        <source>Time Elapsed:</source>
        <translation>Vergangene Zeit:</translation>
    </message>
    <message>
        <source>Current Progress:</source>
        <translation>Aktueller Fortschritt:</translation>
    </message>
    <message>
        <source>Total Progress:</source>
        <translation>Gesamtfortschritt:</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Protokoll anzeigen</translation>
    </message>
</context>
<context>
    <name>QueueKeeper</name>
    <message>
        <source>The task list kept from the last run (&quot;%1&quot;) could not be read: %2, and %3.
The task list is not kept in this run, so that file stays as it is.</source>
        <translation>Die aus dem letzten Lauf aufbewahrte Aufgabenliste („%1“) konnte nicht gelesen werden: %2, und %3.
Die Aufgabenliste wird in diesem Lauf nicht aufbewahrt, damit die Datei unverändert bleibt.</translation>
    </message>
    <message>
        <source>The task list kept from the last run (&quot;%1&quot;) could not be read: %2.
It has been kept as &quot;%3&quot;, and the list starts empty.</source>
        <translation>Die aus dem letzten Lauf aufbewahrte Aufgabenliste („%1“) konnte nicht gelesen werden: %2.
Sie wurde als „%3“ aufbewahrt, und die Liste beginnt leer.</translation>
    </message>
    <message>
        <source>The task list could not be kept in &quot;%1&quot;: %2</source>
        <translation>Die Aufgabenliste konnte nicht in „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The task list kept from the last run (&quot;%1&quot;) could only be read in part: %2, and %3.
The tasks that could be read are back, but the list is not kept in this run, so that file stays as it is.</source>
        <translation>Die aus dem letzten Lauf gespeicherte Aufgabenliste („%1“) konnte nur teilweise gelesen werden: %2, und %3.
Die lesbaren Aufgaben sind wieder da, aber die Liste wird in diesem Lauf nicht gespeichert, damit die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The task list kept from the last run (&quot;%1&quot;) could only be read in part: %2.
The tasks that could be read are back; the file has been kept as &quot;%3&quot;.</source>
        <translation>Die aus dem letzten Lauf gespeicherte Aufgabenliste („%1“) konnte nur teilweise gelesen werden: %2.
Die lesbaren Aufgaben sind wieder da; die Datei wurde als „%3“ aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is a symbolic link</source>
        <translation>sie ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is %1 bytes long, more than the %2 bytes it may take</source>
        <translation>sie ist %1 Bytes groß, mehr als die erlaubten %2 Bytes</translation>
    </message>
    <message>
        <source>it is more than %1 bytes long</source>
        <translation>sie ist größer als %1 Bytes</translation>
    </message>
</context>
<context>
    <name>SessionTexts</name>
    <message>
        <source>The task list is empty.</source>
        <translation>Die Aufgabenliste ist leer.</translation>
    </message>
    <message>
        <source>Every task in the list is complete.</source>
        <translation>Alle Aufgaben in der Liste sind abgeschlossen.</translation>
    </message>
    <message>
        <source>Output folder not writable</source>
        <translation>Ausgabeordner nicht beschreibbar</translation>
    </message>
    <message>
        <source>Nothing to convert</source>
        <translation>Nichts zu konvertieren</translation>
    </message>
    <message>
        <source>Every task is already converted. Use Convert Again to convert one again.</source>
        <translation>Jede Aufgabe ist bereits konvertiert. Mit „Erneut konvertieren“ können Sie eine noch einmal konvertieren.</translation>
    </message>
    <message>
        <source>Nothing can be written into the output folder.</source>
        <translation>In den Ausgabeordner kann nichts geschrieben werden.</translation>
    </message>
    <message>
        <source>Nothing can be written into the output folder &quot;%1&quot;: %2
Choose another output folder; no task has been converted.</source>
        <translation>In den Ausgabeordner „%1“ kann nichts geschrieben werden: %2
Wählen Sie einen anderen Ausgabeordner; keine Aufgabe wurde konvertiert.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The preferences file &quot;%1&quot; cannot be used: %2. Kelvane starts with its factory settings and leaves the file as it is; settings changed in this run are not stored in it.</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht verwendet werden: %2. Kelvane startet mit den Werkseinstellungen und lässt die Datei unverändert; in diesem Lauf geänderte Einstellungen werden nicht darin gespeichert.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Profiles (*.kvp)</source>
        <translation>Profile (*.kvp)</translation>
    </message>
    <message>
        <source>Select the output directory.</source>
        <translation>Wählen Sie das Ausgabeverzeichnis aus.</translation>
    </message>
    <message>
        <source>Load Default</source>
        <translation>Standard laden</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Einstellungsseiten</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>&amp;Load Default</source>
        <translation>Standard &amp;laden</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Default Output Path:</source>
        <translation>Standard-Ausgabepfad:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Synchronization Mode:</source>
        <translation>Synchronisationsmodus:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Force Mode</source>
        <translation>Erzwungener Modus</translation>
    </message>
    <message>
        <source>Progressive Mode</source>
        <translation>Progressiver Modus</translation>
    </message>
    <message>
        <source>Open the output directory when the task is completed. </source>
        <translation>Ausgabeverzeichnis öffnen, wenn die Aufgabe abgeschlossen ist. </translation>
    </message>
    <message>
        <source>Exit the program when the task is completed.</source>
        <translation>Programm beenden, wenn die Aufgabe abgeschlossen ist.</translation>
    </message>
    <message>
        <source>Turn off the computer when the task is completed.</source>
        <translation>Computer ausschalten, wenn die Aufgabe abgeschlossen ist.</translation>
    </message>
    <message>
        <source>Output File Overwrite</source>
        <translation>Überschreiben von Ausgabedateien</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Not overwrite (Rename to &lt;Filename&gt; + Index)</source>
        <translation>Nicht überschreiben (umbenennen in &lt;Dateiname&gt; + Index)</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>&amp;Speichern unter...</translation>
    </message>
    <message>
        <source>Conversions at once:</source>
        <translation>Gleichzeitige Konvertierungen:</translation>
    </message>
    <message>
        <source>Conversions at once</source>
        <translation>Gleichzeitige Konvertierungen</translation>
    </message>
    <message>
        <source>The encoder chooses how frames are timed, by the file type.</source>
        <translation>Der Encoder bestimmt die Zeitpunkte der Bilder nach dem Dateityp.</translation>
    </message>
    <message>
        <source>A constant frame rate: frames are repeated or dropped where needed.</source>
        <translation>Eine feste Bildrate: Bilder werden wo nötig wiederholt oder ausgelassen.</translation>
    </message>
    <message>
        <source>Every frame keeps the time the source shows it at: a variable frame rate stays variable, also in MP4 and MOV.</source>
        <translation>Jedes Bild behält den Zeitpunkt der Quelle: Eine variable Bildrate bleibt variabel, auch in MP4 und MOV.</translation>
    </message>
    <message>
        <source>How the output&apos;s frames are timed</source>
        <translation>Wie die Bilder der Ausgabe zeitlich gesetzt werden</translation>
    </message>
    <message>
        <source>Copy streams that already fit</source>
        <translation>Passende Datenströme unverändert kopieren</translation>
    </message>
    <message>
        <source>A stream whose format and settings are already what the profile makes is written as it is: much faster, and nothing is lost.</source>
        <translation>Ein Datenstrom, dessen Format und Einstellungen schon dem entsprechen, was das Profil erzeugt, wird unverändert übernommen: viel schneller, und nichts geht verloren.</translation>
    </message>
    <message>
        <source>Fast cut at keyframes</source>
        <translation>Schnell an Schlüsselbildern schneiden</translation>
    </message>
    <message>
        <source>A task with a start or end time copies its video too. The cut then falls on the keyframe before the start, so the output may begin a little early.</source>
        <translation>Auch bei einer Aufgabe mit Start- oder Endzeit wird das Video kopiert. Der Schnitt fällt dann auf das Schlüsselbild vor dem Start, die Ausgabe kann also etwas früher beginnen.</translation>
    </message>
    <message>
        <source>Remove completed tasks at start</source>
        <translation>Abgeschlossene Aufgaben beim Start entfernen</translation>
    </message>
    <message>
        <source>Tasks converted in an earlier run leave the list when Kelvane starts.</source>
        <translation>In einem früheren Lauf konvertierte Aufgaben verlassen beim Start von Kelvane die Liste.</translation>
    </message>
    <message>
        <source>Replace the settings shown with the default ones?</source>
        <translation>Die angezeigten Einstellungen durch die Standardwerte ersetzen?</translation>
    </message>
    <message>
        <source>Look into subfolders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Add Directory also adds the videos in the folder&apos;s subfolders; hidden folders are left out.</source>
        <translation>„Verzeichnis hinzufügen“ nimmt auch die Videos der Unterordner auf; versteckte Ordner bleiben draußen.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Kelvane is already running but did not take the files (%1).</source>
        <translation>Kelvane läuft bereits, hat die Dateien aber nicht übernommen (%1).</translation>
    </message>
    <message>
        <source>the socket belongs to another user</source>
        <translation>der Socket gehört einem anderen Benutzer</translation>
    </message>
</context>
<context>
    <name>StreamFit</name>
    <message>
        <source>This file has no video, and the profile makes only video (%1).</source>
        <translation>Diese Datei enthält kein Video, und das Profil erzeugt nur Video (%1).</translation>
    </message>
    <message>
        <source>This file has no audio, and the profile makes only audio (%1).</source>
        <translation>Diese Datei enthält keinen Ton, und das Profil erzeugt nur Ton (%1).</translation>
    </message>
    <message>
        <source>This file has neither video nor audio to convert.</source>
        <translation>Diese Datei enthält weder Video noch Ton zum Umwandeln.</translation>
    </message>
    <message>
        <source>The profile turns off both video and audio (%1), so nothing would be written.</source>
        <translation>Das Profil schaltet Video und Ton ab (%1), daher würde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>TaskJobs</name>
    <message>
        <source>The input file no longer exists.</source>
        <translation>Die Eingabedatei existiert nicht mehr.</translation>
    </message>
</context>
<context>
    <name>TaskListModel</name>
    <message>
        <source>Input File</source>
        <translation>Eingabedatei</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Container: %1</source>
        <translation>Container: %1</translation>
    </message>
    <message>
        <source>Video: %1</source>
        <translation>Video: %1</translation>
    </message>
    <message>
        <source>Audio: %1, 1 channel</source>
        <translation>Audio: %1, 1 Kanal</translation>
    </message>
    <message>
        <source>Audio: %1, %2 channels</source>
        <translation>Audio: %1, %2 Kanäle</translation>
    </message>
    <message>
        <source>Audio: %1</source>
        <translation>Audio: %1</translation>
    </message>
    <message>
        <source>Bit rate: %1 kb/s</source>
        <translation>Bitrate: %1 kb/s</translation>
    </message>
    <message>
        <source>1 channel</source>
        <translation>1 Kanal</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 Kanäle</translation>
    </message>
    <message>
        <source>Subtitles: %1</source>
        <translation>Untertitel: %1</translation>
    </message>
    <message>
        <source>Cover picture: %1</source>
        <translation>Titelbild: %1</translation>
    </message>
    <message>
        <source>Other: %1</source>
        <translation>Sonstiges: %1</translation>
    </message>
    <message>
        <source>%1 (coded as %2)</source>
        <translation>%1 (kodiert als %2)</translation>
    </message>
    <message>
        <source>interlaced, top field first</source>
        <translation>Zeilensprung, oberes Halbbild zuerst</translation>
    </message>
    <message>
        <source>interlaced, bottom field first</source>
        <translation>Zeilensprung, unteres Halbbild zuerst</translation>
    </message>
    <message>
        <source>Copied: %1</source>
        <translation>Kopiert: %1</translation>
    </message>
    <message>
        <source>Encoded: %1</source>
        <translation>Neu kodiert: %1</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiere</translation>
    </message>
</context>
<context>
    <name>TaskListView</name>
    <message>
        <source>Task List</source>
        <translation>Aufgabenliste</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Add Files...</source>
        <translation>Dateien hinzufügen...</translation>
    </message>
    <message>
        <source>Add Directories...</source>
        <translation>Verzeichnisse hinzufügen...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Convert Again</source>
        <translation>Erneut konvertieren</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Protokoll anzeigen</translation>
    </message>
    <message>
        <source>Remove Completed</source>
        <translation>Abgeschlossene entfernen</translation>
    </message>
</context>
<context>
    <name>TaskLogStore</name>
    <message>
        <source>
[... %1 bytes of output left out ...]
</source>
        <translation>
[... %1 Bytes der Ausgabe ausgelassen ...]
</translation>
    </message>
</context>
<context>
    <name>TaskQueueFile</name>
    <message>
        <source>not a task list: %1 at byte %2</source>
        <translation>keine Aufgabenliste: %1 bei Byte %2</translation>
    </message>
    <message>
        <source>not a task list</source>
        <translation>keine Aufgabenliste</translation>
    </message>
    <message>
        <source>a task list of another version (%1)</source>
        <translation>eine Aufgabenliste einer anderen Version (%1)</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be made</source>
        <translation>der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>it cannot be renamed to &quot;%1&quot;</source>
        <translation>sie kann nicht in „%1“ umbenannt werden</translation>
    </message>
    <message>
        <source>it ends part-way (tasks before the cut: %1)</source>
        <translation>sie bricht mittendrin ab (Aufgaben vor dem Abbruch: %1)</translation>
    </message>
    <message>
        <source>damaged tasks in it: %1</source>
        <translation>beschädigte Aufgaben darin: %1</translation>
    </message>
</context>
<context>
    <name>TaskStatus</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Wird konvertiert</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Unlesbar</translation>
    </message>
    <message>
        <source>Converting %1%</source>
        <translation>Konvertiere %1%</translation>
    </message>
    <message>
        <source>Complete with warnings</source>
        <translation>Mit Warnungen abgeschlossen</translation>
    </message>
</context>
<context>
    <name>TerminalReport</name>
    <message>
        <source>Total %1%</source>
        <translation>Gesamt %1%</translation>
    </message>
    <message>
        <source>elapsed %1</source>
        <translation>vergangen %1</translation>
    </message>
    <message>
        <source>remaining %1</source>
        <translation>verbleibend %1</translation>
    </message>
</context>
</TS>
