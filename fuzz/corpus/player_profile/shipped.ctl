; ============================================================================
; TalvoCopy player profiles
; ============================================================================
;
; Every section of this file describes one player model ("player profile").
; The section name is the player code that projects store in "TargetPlayer";
; never rename a section that projects already use, add a RedirectPlayer line
; in [Common] instead.
;
; File format
;   UTF-8 with byte-order mark, CR LF line ends.  Lines starting with ";" are
;   comments.  "Key=Value": the key ends at the first "=", the value may hold
;   further "=" characters.  Keys and section names ignore letter case.
;   Values are raw text: no quotes, no escapes, no comments after a value.
;   A section name that occurs twice is ignored the second time.
;
; Overlays
;   Files named "TalvoCopy-<anything>.ctl" in the shared data folder are merged
;   over this file at start, in name order (a later file wins).  Put local
;   changes there instead of editing this file.
;
; Where a value comes from (inheritance)
;   For player P using structure S a key K is looked up as
;       K#S in [P]   (per-structure override, e.g. MultiLevelFolders#1=2)
;       K   in [P]
;       K   in [Common]
;       the program's built-in default.
;   K#S is never looked up in [Common].  An empty text value ("K=") counts
;   as a value: it overrides an inherited one (numbers and switches that are
;   left empty keep the inherited value).
;   Exceptions: Title, Image, DefaultStructure, Deprecated, StructureN and
;   EnabledOptions are read from the player's own section only.
;   USBModel and USBSize are always read for structure 0.
;   A localised key "K-<language>" (for example "Title-Français") wins over
;   K when the user interface runs in that language; this applies to Title,
;   StructureN and the check rule texts (Check<i>Text-<language>).
;
; Special sections
;   [Common]      defaults for every player, plus lines
;                 "RedirectPlayer:<old code>=<new code>" that move projects
;                 stored for an old code to its replacement (one step only).
;   [Custom]      the fall-back player used when a project names an unknown
;                 player.
;   A section without "Title" is hidden: it is never offered in the player
;   list, but a project that already names it keeps it.
;   "Deprecated=1" archives a player: offered only when "Show archived
;   players" is ticked in the project editor.
;   The code "Talvo" is the house player: whenever a project for it is copied,
;   the player's own index files (music.lib, music.sec, settings.dat,
;   temp.dat, time.dat) are deleted from the stick wherever they are met, so
;   the player re-indexes the new content.  No key is needed for that.
;
; Player keys
;   Title, Title-<language>   name in the player list (no Title = hidden)
;   Deprecated                1 = archived model
;   Image                     base name of the pictures in the "Players"
;                             folder: "<Image>.jpg" (small) and optionally
;                             "<Image> Large.jpg"; missing = "Default.jpg"
;   Structure0, Structure1 …  names of the alternative structures, numbered
;                             without gaps from 0 (Structure<N>-<language>
;                             for translations)
;   DefaultStructure          structure chosen when none is asked for (0)
;   EnabledOptions            options the operator may still change in the
;                             editor: missing or "0" = none, empty = all,
;                             else a ";" list of option key names
;   USBModel                  regular expression (case-sensitive) that the
;                             USB model text of a matching device contains
;   USBSize                   ";" list of nominal capacities ("8 GB;16 GB");
;                             a drive fits size C when it holds 7/8 C to C
;   SpeechWhiteList           space-separated words that spoken names keep
;   SpeechBlackList           space-separated words that spoken names drop
;   AutoCopy1, AutoCopy2 …    "<source file>|<target path>": fixed files
;                             added to every copy; {{ProgFiles}} is the
;                             program's folder
;
; Structure option keys (the project options a profile sets; a project file
; may still store its own value for each of them)
;   MultiLevelFolders        0 = all files in the root, 1-3 = at most that
;                            many folder levels, 4 = any depth
;   SequenceFileNames        1 = number folders and tracks in play order
;   SixDigitSequence         1 = six-digit numbers (folder + track)
;   SequenceBefore           1 = keep the name after the number
;   AllInOneFolder           1 = all tracks go into the first folder
;   ProjectAsTopFolder       1 = project name becomes the top folder
;   IncludeHiddenFiles, IncludeEmptyDirs
;   OnlyExts                 allowed extensions, e.g. "mp3;wma" (empty = all)
;   OnlyExtsNotRoot          1 = files in the root may have any extension
;   ReportExts               extensions whose omission is reported
;   StripTitleTags           1 = clear MP3 title tags on the copies
;   DestinationSpaceFree     MB that must stay free on the drive
;   DestinationSpaceWarn     MB below which a warning is shown
;   MaxDriveSize             largest drive in GB (0 = any)
;   SourceRewriteRules, TargetRewriteRules
;                            names of sections in TalvoCopy_rewrites.ctl
;   InitializeDrive          0 keep, 1 delete folders, 2 delete everything,
;                            3 quick format, 4 full format
;   FileSystem               "", FAT, FAT32, exFAT or NTFS
;   AllocationSize           "", a byte count ("4096") or "32K"
;   DriveVolume, SetDriveVolume   volume label and whether to write it
;   TestDestinationDrive     1 = read/write test before copying
;   OverwriteFiles           0 never, 1 new or changed, 2 always, 3 existing
;   VerifyDontHalt           1 = verify everything, do not stop at an error
;
; Check rules (up to 99 per player, numbered 1 to 99, gaps allowed)
;   Every key below may also carry "#<structure>" and may stand in [Common],
;   like any other key.  A rule runs when Check<i>Rule is not empty.
;
;   Check<i>Kind  FILE (default) or FOLDER: which entries are examined.
;                 Files are seen by their final target path ("Album\01.mp3"),
;                 folders by their target folder with a trailing "\"
;                 ("Album\"; the root folder is the empty text).
;   Check<i>Type  ALL (default)  every entry must match, and at least one
;                 EVERY          every entry must match (none is fine)
;                 ANY            at least one entry must match
;                 ONE            exactly one entry must match
;                 FIRST          the first entry must match
;                 NONE           no entry may match (unless its Test is false)
;                 TEST           every matching entry must pass the Test
;                 ALSO / NOTSO   a matching entry needs / must not have a
;                                partner anywhere in the list
;                 PREV / NOTPREV       … the partner is the previous entry
;                 NEXT / NOTNEXT       … the partner is the next entry
;                 NEAR / NOTNEAR       … the previous or the next entry
;                 EXCEPT         matching entries never count as failing
;                 INFO           no check: the text is listed in the rules panel
;                 ALERT          no check: the text is shown at the top
;   Check<i>Tone  DEBUG (runs only in debug mode), INFO (a note), WARN,
;                 ERROR, CRITICAL (the project cannot be copied) or
;                 EXCLUDE (failing entries are left out of the copy; a
;                 failing folder takes its files with it).
;                 Default: INFO for the types INFO and ALERT, else ERROR.
;   Check<i>Rule  regular expression (Perl syntax, letter case ignored,
;                 matched anywhere; write "\\" for one backslash).
;   Check<i>Comp  optional: match the Rule against this text instead of the
;                 path, e.g. "{{FileCount}}" for folders.
;   Check<i>Test  optional expression a matching entry must satisfy,
;                 e.g. "{{1}} <= 255"; {{1}}, {{2}} … are the Rule's groups.
;   Check<i>Akin  partner kind for the neighbour types (default: Kind); when
;                 it differs from Kind the whole partner list is searched.
;   Check<i>Also  the partner's pattern; {{1}} … insert the Rule's groups
;                 (escaped), so "^{{1}}\\" means "below the same folder".
;   Check<i>ACom  optional text the partner pattern is matched against;
;                 partner fields carry the prefix A: {{AFileName}}.
;                 In a neighbour rule's Test, {{A1}} … are the partner
;                 pattern's groups.
;   Check<i>Text  the message for the operator (simple HTML allowed:
;                 <b>, <i>, <br>); Check<i>Text-<language> translates it.
;
;   Fields for Comp/ACom/Test:
;     files    {{FileName}} {{FileDir}} {{FilePath}} {{FileExt}} (the first
;              target path, before numbering and rewriting), {{FileSize}},
;              {{FileDate}}, {{SorsName}}, {{SorsExt}}, {{Dir1Seq}},
;              {{NameSeq}} …
;     folders  {{Path}} {{Dir1}} {{FileCount}} {{TrackCount}} {{FolderCount}}
;              {{FileSize}} {{Dir1Seq}} …
;     project  option values such as {{SequenceFileNames}}, {{FileSystem}}
;              (in Test only).
;   Expressions: = <> < > <= >=, AND, OR, NOT, IN a,b,c, OUT a,b,
;   BETWEEN a,b (exclusive), WITHIN a,b (inclusive), + - * / ^.
;
;   Rules 90 to 99 are kept for [Common]; players use 1 to 89.
; ============================================================================


[Common]
; Defaults for every player.
TestDestinationDrive=1
VerifyDontHalt=1
OverwriteFiles=1
DestinationSpaceFree=0
DestinationSpaceWarn=20
MaxDriveSize=0
IncludeHiddenFiles=0
; Projects stored for codes that were renamed or merged.
RedirectPlayer:MP3Stick=GenericMP3
RedirectPlayer:CarAudio=CarStereo
RedirectPlayer:BookReader=TalkingBook
RedirectPlayer:PocketPlayer2=GenericMP3
; Sanity checks of the layout itself; they only run in debug mode.
Check98Kind=FOLDER
Check98Type=TEST
Check98Tone=DEBUG
Check98Comp={{TrackCount}}/{{FileCount}}
Check98Rule=^(\d+)/(\d+)$
Check98Test={{1}} <= {{2}} AND {{2}} >= 0
Check98Text=Debug: no folder counts more tracks than files
Check98Text-Deutsch=Debug: kein Ordner zählt mehr Titel als Dateien
Check99Type=ALERT
Check99Tone=DEBUG
Check99Text=Debug mode: the debug checks of this player are active
Check99Text-Deutsch=Debug-Modus: die Debug-Prüfungen dieses Players sind aktiv


[GenericMP3]
Title=Generic MP3 Stick
Title-Français=Clé MP3 générique
Title-Deutsch=MP3-Stick (allgemein)
Image=Generic MP3
Structure0=Folders and names as in the source
Structure0-Français=Dossiers et noms comme la source
Structure0-Deutsch=Ordner und Namen wie in der Quelle
Structure1=Numbered folders and tracks, names kept
Structure1-Français=Dossiers et pistes numérotés, noms conservés
Structure1-Deutsch=Nummerierte Ordner und Titel, Namen bleiben
Structure2=All tracks in one numbered folder
Structure2-Français=Toutes les pistes dans un seul dossier numéroté
Structure2-Deutsch=Alle Titel in einem nummerierten Ordner
DefaultStructure=0
EnabledOptions=MultiLevelFolders;SequenceFileNames;AllInOneFolder;ProjectAsTopFolder;IncludeEmptyDirs;OnlyExts;StripTitleTags;DestinationSpaceFree;DestinationSpaceWarn;MaxDriveSize
USBSize=4 GB;8 GB;16 GB;32 GB;64 GB
; Structure 0: the source tree as it is.
MultiLevelFolders=4
SequenceFileNames=0
SixDigitSequence=0
SequenceBefore=0
AllInOneFolder=0
ProjectAsTopFolder=0
OnlyExts=
OnlyExtsNotRoot=0
InitializeDrive=0
FileSystem=
AllocationSize=
; Structure 1: two numbered folder levels, numbered tracks keep their names.
MultiLevelFolders#1=2
SequenceFileNames#1=1
SequenceBefore#1=1
; Structure 2: everything in one folder, numbered in play order.
MultiLevelFolders#2=1
AllInOneFolder#2=1
SequenceFileNames#2=1
SequenceBefore#2=1
TargetRewriteRules#2=Shorten long file names (Target Rules)

Check1Type=ANY
Check1Tone=ERROR
Check1Rule=\.mp3$
Check1Text=The stick needs at least one MP3 track
Check1Text-Deutsch=Der Stick braucht mindestens einen MP3-Titel

Check2Type=EVERY
Check2Tone=WARN
Check2Rule=\.(?:mp3|wma|wav|ogg|flac|m4a|aac)$
Check2Text=File the player cannot play (it plays MP3, WMA, WAV, OGG, FLAC, M4A and AAC)
Check2Text-Français=Fichier que le lecteur ne sait pas lire (MP3, WMA, WAV, OGG, FLAC, M4A et AAC)
Check2Text-Deutsch=Datei, die der Player nicht abspielen kann (er spielt MP3, WMA, WAV, OGG, FLAC, M4A und AAC)

Check3Type=EXCEPT
Check3Rule=(?:^|\\)(?:folder|cover|front|albumart[^\\]*)\.jpe?g$|\.m3u8?$|\.txt$
Check3Text=Cover pictures, playlists and text notes may accompany the tracks
Check3Text-Deutsch=Coverbilder, Wiedergabelisten und Textnotizen dürfen die Titel begleiten

Check4Type=NONE
Check4Tone=EXCLUDE
Check4Rule=(?:^|\\)(?:\._[^\\]*|desktop\.ini|\.DS_Store|Thumbs\.db)$
Check4Text=System litter files (desktop.ini, "._" files) are left out
Check4Text-Deutsch=Systemdateien (desktop.ini, "._"-Dateien) werden ausgelassen

Check5Kind=FOLDER
Check5Type=NONE
Check5Tone=EXCLUDE
Check5Rule=(?:^|\\)(?:\d{3}_)?(?:Artwork|Scans|Covers)\\$
Check5Text=Picture folders (Artwork, Scans, Covers) are left out: they hold no tracks
Check5Text-Deutsch=Bilderordner (Artwork, Scans, Covers) werden ausgelassen: sie enthalten keine Titel

Check6Type=NONE
Check6Tone=WARN
Check6Rule=[^\x20-\x7E]
Check6Text=Name with characters outside plain ASCII: the display may show them as "?"
Check6Text-Deutsch=Name mit Zeichen außerhalb von ASCII: die Anzeige zeigt sie vielleicht als "?"

Check7Kind=FOLDER
Check7Type=NONE
Check7Tone=WARN
Check7Rule=[^\\]{65,}\\$
Check7Text=Folder name longer than 64 characters
Check7Text-Deutsch=Ordnername länger als 64 Zeichen

Check8Kind=FOLDER
Check8Type=TEST
Check8Tone=ERROR
Check8Comp={{FileCount}}
Check8Rule=^(\d+)$
Check8Test={{1}} <= 255
Check8Text=More than 255 files in one folder: the player ignores the rest
Check8Text-Deutsch=Mehr als 255 Dateien in einem Ordner: der Player übergeht den Rest

Check9Kind=FOLDER
Check9Type=NEXT
Check9Tone=WARN
Check9Comp={{FileCount}}/{{Path}}
Check9Rule=^0/(.+)$
Check9Also=^{{1}}\\
Check9Text=Empty folder: it holds neither files nor sub-folders
Check9Text-Deutsch=Leerer Ordner: er enthält weder Dateien noch Unterordner

Check10Kind=FOLDER
Check10Type=EXCEPT
Check10Rule=^(?:\d{3}_)?(?:Recordings|RECORD|VOICE)\\$
Check10Text=The player's own recordings folder may stay empty
Check10Text-Deutsch=Der Aufnahmeordner des Players darf leer bleiben

Check11Kind=FOLDER
Check11Type=PREV
Check11Tone=WARN
Check11Rule=^(.*\\)(?:\d{3}_)?(?:CD|Disc|Disk) ?0*([2-9]|[1-9]\d+)\\$
Check11Also=^{{1}}(?:\d{3}_)?(?:CD|Disc|Disk) ?0*(\d+)\\$
Check11Test={{A1}} = {{2}} - 1
Check11Text=Disc folder that does not follow the disc before it (a disc is missing or misnamed)
Check11Text-Deutsch=CD-Ordner, der nicht auf die CD davor folgt (eine CD fehlt oder ist falsch benannt)
Check11Rule#2=
Check11Text#2=

Check12Kind=FOLDER
Check12Type=NEAR
Check12Tone=WARN
Check12Rule=^(.*\\)(?:\d{3}_)?(?:CD|Disc|Disk) ?\d+\\$
Check12Also=^{{1}}(?:\d{3}_)?(?:CD|Disc|Disk) ?\d+\\$
Check12Text=Only one disc folder in this album: is a disc missing?
Check12Text-Deutsch=Nur ein CD-Ordner in diesem Album: fehlt eine CD?
Check12Rule#2=
Check12Text#2=

Check13Type=NOTSO
Check13Tone=WARN
Check13Comp={{FileDir}}\{{FileName}}
Check13Rule=^(.*\\)([^\\]+) \((?:\d+|copy)\)(\.\w+)$
Check13ACom={{AFileDir}}\{{AFileName}}
Check13Also=^{{1}}{{2}}{{3}}$
Check13Text=File copied twice ("Song (2).mp3" beside "Song.mp3")
Check13Text-Deutsch=Doppelt kopierte Datei ("Song (2).mp3" neben "Song.mp3")

Check14Type=NOTNEXT
Check14Tone=WARN
Check14Comp={{FileDir}}\{{FileName}}
Check14Rule=^(.*\\)(?:\d+[ ._-]*)?([^\\]*[a-z][^\\]*)\.mp3$
Check14ACom={{AFileDir}}\{{AFileName}}
Check14Also=^{{1}}(?:\d+[ ._-]*)?{{2}}\.mp3$
Check14Text=The same title twice in a row: was a track added twice?
Check14Text-Deutsch=Zweimal derselbe Titel hintereinander: wurde ein Titel doppelt hinzugefügt?

Check15Type=NONE
Check15Tone=INFO
Check15Rule=(?:^|\\)[^\\\d!][^\\]*\.mp3$
Check15Test={{SequenceFileNames}} = 0
Check15Text=Track names without a leading number play in alphabetical order; choose a numbered structure to keep the source order
Check15Text-Deutsch=Titelnamen ohne führende Nummer spielen in alphabetischer Folge; wählen Sie eine nummerierte Struktur, um die Reihenfolge der Quelle zu behalten

Check16Type=ALSO
Check16Tone=WARN
Check16Rule=^(.*\\|)[^\\]+\.m3u8?$
Check16Also=^{{1}}[^\\]+\.mp3$
Check16Text=Playlist in a folder without MP3 tracks
Check16Text-Deutsch=Wiedergabeliste in einem Ordner ohne MP3-Titel

Check17Type=INFO
Check17Tone=INFO
Check17Text=The stick plays folders and tracks in name order.
Check17Text-Français=La clé lit les dossiers et les pistes dans l'ordre des noms.
Check17Text-Deutsch=Der Stick spielt Ordner und Titel in der Reihenfolge ihrer Namen.


[CarStereo]
Title=Car Stereo Stick (FAT32)
Title-Français=Clé pour autoradio (FAT32)
Title-Deutsch=Autoradio-Stick (FAT32)
Image=Car Stereo
Structure0=One folder level, numbered tracks
Structure0-Deutsch=Eine Ordnerebene, nummerierte Titel
Structure1=All tracks in the root folder
Structure1-Deutsch=Alle Titel im Stammordner
EnabledOptions=StripTitleTags;DestinationSpaceFree;DestinationSpaceWarn
USBSize=4 GB;8 GB;16 GB;32 GB
MultiLevelFolders=1
MultiLevelFolders#1=0
SequenceFileNames=1
SixDigitSequence=0
SequenceBefore=1
AllInOneFolder=0
ProjectAsTopFolder=0
OnlyExts=mp3;wma
OnlyExtsNotRoot=0
ReportExts=flac;ogg;m4a;aac;wav
MaxDriveSize=32
TargetRewriteRules=Car stereo names (Target Rules)
InitializeDrive=3
FileSystem=FAT32
AllocationSize=32K
DriveVolume=CAR MUSIC
SetDriveVolume=1
OverwriteFiles=0

; Kind, Type and Tone left out: a FILE rule of type ALL, tone ERROR.
Check1Rule=\.(?:mp3|wma)$
Check1Text=Every file must be an MP3 or WMA track (and there must be at least one)
Check1Text-Deutsch=Jede Datei muss ein MP3- oder WMA-Titel sein (und mindestens einer muss da sein)

Check2Type=TEST
Check2Tone=CRITICAL
Check2Rule=.
Check2Test={{FileSize}} < 4294967296
Check2Text=File of <b>4 GB or more</b>: it cannot be stored on a FAT32 stick
Check2Text-Français=Fichier de <b>4 Go ou plus</b> : impossible sur une clé FAT32
Check2Text-Deutsch=Datei von <b>4 GB oder mehr</b>: sie passt nicht auf einen FAT32-Stick

Check3Kind=FOLDER
Check3Type=TEST
Check3Tone=ERROR
Check3Comp={{FileCount}}
Check3Rule=^(\d+)$
Check3Test={{1}} <= 255
Check3Text=More than 255 tracks in one folder: the stereo stops reading there
Check3Text-Deutsch=Mehr als 255 Titel in einem Ordner: das Autoradio liest dort nicht weiter

Check4Kind=FOLDER
Check4Type=TEST
Check4Tone=ERROR
Check4Comp={{Dir1Seq}}/{{Path}}
Check4Rule=^(\d+)/.
Check4Test={{1}} <= 99
Check4Text=More than 99 folders: the stereo shows only the first 99
Check4Text-Deutsch=Mehr als 99 Ordner: das Autoradio zeigt nur die ersten 99

Check5Type=NOTSO
Check5Tone=WARN
Check5Rule=^[^\\]+\.(?:mp3|wma)$
Check5Akin=FOLDER
Check5Also=^[^\\]+\\$
Check5Text=Tracks in the root folder play before all folders
Check5Text-Deutsch=Titel im Stammordner spielen vor allen Ordnern
Check5Rule#1=
Check5Text#1=

Check6Type=NONE
Check6Tone=WARN
Check6Rule=(?:^|\\)[^\\]{65,}$
Check6Text=File name longer than 64 characters: the display cuts it short
Check6Text-Deutsch=Dateiname länger als 64 Zeichen: die Anzeige kürzt ihn

Check7Kind=FOLDER
Check7Type=NOTNEAR
Check7Tone=WARN
Check7Rule=(?:^|\\)(?:\d{3}_)?([^\\]+)\\$
Check7Also=(?:^|\\)(?:\d{3}_)?{{1}} \((?:\d+|copy)\)\\$
Check7Text=Folder copied twice ("Album (2)" beside "Album")
Check7Text-Deutsch=Doppelt kopierter Ordner ("Album (2)" neben "Album")

Check8Type=INFO
Check8Tone=INFO
Check8Text=The stereo reads FAT32 sticks of up to 32 GB; the stick is formatted before copying.
Check8Text-Deutsch=Das Autoradio liest FAT32-Sticks bis 32 GB; der Stick wird vor dem Kopieren formatiert.


[TalkingBook]
Title=Talking Book Reader
Title-Français=Lecteur de livres parlés
Title-Deutsch=Hörbuch-Abspielgerät
Image=Talking Book
Structure0=Six-digit numbers only
Structure0-Français=Numéros à six chiffres seulement
Structure0-Deutsch=Nur sechsstellige Nummern
Structure1=Six-digit numbers followed by the names
Structure1-Français=Numéros à six chiffres suivis des noms
Structure1-Deutsch=Sechsstellige Nummern, gefolgt von den Namen
DefaultStructure=1
EnabledOptions=OnlyExts;DestinationSpaceWarn
USBModel=^Talking ?Book Reader
USBSize=8 GB;16 GB;32 GB
MultiLevelFolders=1
SequenceFileNames=1
SixDigitSequence=1
SequenceBefore=0
SequenceBefore#1=1
AllInOneFolder=0
ProjectAsTopFolder=0
OnlyExts=mp3
OnlyExtsNotRoot=0
InitializeDrive=2
FileSystem=FAT32
DriveVolume=BOOKS
SetDriveVolume=1
; Ordinals keep their digits when names are spoken; catalogue words are dropped.
SpeechWhiteList=1st 2nd 3rd 4th 5th 6th 7th 8th 9th 10th 11th 12th
SpeechBlackList=mp3 kbps Unabridged Abridged Audiobook

Check1Type=ALERT
Check1Tone=WARN
Check1Text=Listeners cannot see a display: turn on spoken folder names or folder announcements
Check1Text-Deutsch=Die Hörer sehen keine Anzeige: schalten Sie gesprochene Ordnernamen oder Ordneransagen ein

Check2Kind=FOLDER
Check2Type=ALSO
Check2Tone=WARN
Check2Akin=FILE
Check2Comp={{Dir1Seq}}/{{Path}}
Check2Rule=^(\d{3})/.
Check2ACom={{ADir1Seq}}/{{AFileName}}
Check2Also=^{{1}}/!
Check2Text=Book folder without a spoken name or announcement
Check2Text-Deutsch=Buchordner ohne gesprochenen Namen oder Ansage

Check3Type=FIRST
Check3Tone=INFO
Check3Comp={{FileName}}
Check3Rule=^!
Check3Text=The first file is not a spoken title or announcement: listeners start without an introduction
Check3Text-Deutsch=Die erste Datei ist kein gesprochener Titel und keine Ansage: die Hörer beginnen ohne Einführung

Check4Kind=FOLDER
Check4Type=NONE
Check4Tone=CRITICAL
Check4Comp={{Dir1Seq}}/{{Path}}
Check4Rule=^000/.
Check4Text=More than 999 book folders: the numbering starts again at 000 and the reading order is lost
Check4Text-Deutsch=Mehr als 999 Buchordner: die Nummerierung beginnt wieder bei 000, und die Lesefolge geht verloren

Check5Kind=FOLDER
Check5Type=TEST
Check5Tone=ERROR
Check5Comp={{TrackCount}}
Check5Rule=^(\d+)$
Check5Test={{1}} WITHIN 0,999
Check5Text=More than 999 tracks in one book folder: track numbers start again at 000
Check5Text-Deutsch=Mehr als 999 Titel in einem Buchordner: die Titelnummern beginnen wieder bei 000

Check6Type=TEST
Check6Tone=WARN
Check6Rule=\.mp3$
Check6Test={{FileSize}} >= 1024
Check6Text=MP3 file smaller than 1 KB: probably empty or damaged
Check6Text-Deutsch=MP3-Datei kleiner als 1 KB: wahrscheinlich leer oder beschädigt

Check7Type=NOTPREV
Check7Tone=WARN
Check7Comp={{FileDir}}\{{FileName}}
Check7Rule=^(.*\\)([^\\]*?\D)\d{2,}\.mp3$
Check7ACom={{AFileDir}}\{{AFileName}}
Check7Also=^{{1}}{{2}}\d\.mp3$
Check7Text=Chapter numbers without leading zeros: "Chapter 10" is read before "Chapter 2"
Check7Text-Deutsch=Kapitelnummern ohne führende Nullen: "Kapitel 10" wird vor "Kapitel 2" gelesen

Check8Type=INFO
Check8Tone=ERROR
Check8Text=The reader plays MP3 only; WMA, AAC and M4B books must be converted first
Check8Text-Deutsch=Das Gerät spielt nur MP3; WMA-, AAC- und M4B-Bücher müssen erst umgewandelt werden


[Talvo]
Title=Talvo Player
Title-Deutsch=Talvo-Player
Image=Talvo
Structure0=Talvo standard layout
Structure0-Deutsch=Talvo-Standardaufbau
EnabledOptions=OnlyExts;StripTitleTags;DestinationSpaceFree;DestinationSpaceWarn
USBModel=^Talvo\b
USBSize=8 GB;16 GB
MultiLevelFolders=2
SequenceFileNames=1
SixDigitSequence=0
SequenceBefore=1
AllInOneFolder=0
ProjectAsTopFolder=0
OnlyExts=mp3;wav
OnlyExtsNotRoot=1
InitializeDrive=1
DriveVolume=TALVO
SetDriveVolume=1
; The player's settings file goes into the root of every copy.
AutoCopy1={{ProgFiles}}/Players/Talvo Player.ini|PLAYER.INI

Check1Type=ONE
Check1Tone=ERROR
Check1Rule=^PLAYER\.INI$
Check1Text=The root folder needs exactly one PLAYER.INI
Check1Text-Deutsch=Der Stammordner braucht genau eine PLAYER.INI

Check2Type=EVERY
Check2Tone=ERROR
Check2Rule=\.(\w+)$
Check2Test={{1}} IN mp3,wav
Check2Text=The Talvo player plays MP3 and WAV files only
Check2Text-Deutsch=Der Talvo-Player spielt nur MP3- und WAV-Dateien

Check3Type=EXCEPT
Check3Rule=^PLAYER\.INI$
Check3Text=The player's settings file is not a track
Check3Text-Deutsch=Die Einstellungsdatei des Players ist kein Titel

Check4Type=PREV
Check4Tone=DEBUG
Check4Comp={{FileName}}
Check4Rule=^(.+)\.zz~\.\w+$
Check4ACom={{AFileName}}
Check4Also=^{{1}}\.
Check4Text=Debug: every track end signal directly follows its track
Check4Text-Deutsch=Debug: jedes Titelende-Signal folgt direkt auf seinen Titel

Check5Kind=FOLDER
Check5Type=NONE
Check5Tone=ERROR
Check5Rule=^[^\\]+\\[^\\]+\\[^\\]+\\
Check5Text=More than two folder levels: the player shows only two
Check5Text-Deutsch=Mehr als zwei Ordnerebenen: der Player zeigt nur zwei

Check6Type=INFO
Check6Tone=WARN
Check6Text=The player's index files are deleted from the stick so that it re-indexes the new content on first start
Check6Text-Deutsch=Die Indexdateien des Players werden vom Stick gelöscht, damit er den neuen Inhalt beim ersten Start neu einliest


[PocketPlayer1]
Title=Pocket Player (first series)
Title-Deutsch=Taschenplayer (erste Serie)
Deprecated=1
Image=Pocket Player
Structure0=One folder level
Structure0-Deutsch=Eine Ordnerebene
EnabledOptions=0
MultiLevelFolders=1
SequenceFileNames=1
SixDigitSequence=0
SequenceBefore=0
OnlyExts=mp3
FileSystem=FAT
InitializeDrive=3
MaxDriveSize=2

Check1Type=ALERT
Check1Tone=CRITICAL
Check1Text=This model is no longer made: use "Generic MP3 Stick" for the second series
Check1Text-Deutsch=Dieses Modell wird nicht mehr hergestellt: nehmen Sie "MP3-Stick (allgemein)" für die zweite Serie

Check2Kind=FOLDER
Check2Type=TEST
Check2Tone=ERROR
Check2Comp={{FileCount}}
Check2Rule=^(\d+)$
Check2Test={{1}} BETWEEN -1,100
Check2Text=More than 99 tracks in one folder
Check2Text-Deutsch=Mehr als 99 Titel in einem Ordner


; Hidden profile (no Title) for the service bench's test sticks.  It is not
; offered in the player list; projects that name it keep it.
[ServiceStick]
Image=Default
EnabledOptions=
MultiLevelFolders=4
SequenceFileNames=0
InitializeDrive=2
DriveVolume=SERVICE
SetDriveVolume=1
Check1Rule=.
Check1Text=A service stick must not be empty
Check1Text-Deutsch=Ein Service-Stick darf nicht leer sein
Check99Text=


[Custom]
Title=Custom (any player)
Title-Français=Personnalisé (tout lecteur)
Title-Deutsch=Eigene Einstellungen (jeder Player)
Image=Custom
Structure0=Free structure
Structure0-Deutsch=Freie Struktur
EnabledOptions=
Check1Type=INFO
Check1Tone=INFO
Check1Text=No player-specific checks: every option is yours to choose
Check1Text-Deutsch=Keine playerbezogenen Prüfungen: Sie wählen jede Option selbst
