; ============================================================================
; TalvoCopy rewrite rule sets
; ============================================================================
;
; Each section is one named rule set.  A project names one set for source
; rewriting ("SourceRewriteRules") and one for target rewriting
; ("TargetRewriteRules"); player profiles in TalvoCopy.ctl may suggest them.
; The project editor offers a set for source rewriting unless its name
; contains "(Target R", and for target rewriting unless it contains
; "(Source R" (letter case ignored), so name every set with "(Source Rules)"
; or "(Target Rules)".
;
; File format: UTF-8 with byte-order mark, CR LF line ends, ";" starts a
; comment line.  Files named "TalvoCopy_rewrites-<anything>.ctl" in the
; shared data folder are merged over this file (a later file wins).
;
; Rule lines
;   <pattern>=<template>
;   The pattern is everything before the first "=" (so it cannot contain
;   "="), a Perl regular expression matched anywhere, letter case ignored.
;   The template is everything after it; {{0}} is the whole match and
;   {{1}}, {{2}} … are the pattern's groups.  The rules of a set are tried in
;   order; the FIRST rule that matches replaces the WHOLE path with its
;   template and no further rule is tried for that path.  So one rule can
;   change one thing per path, and rules for special cases go first.
;   Blanks at the start and end of patterns and templates are removed.
;
; Source rules
;   See the full path of each source file as found on this computer, for
;   example "/home/ann/Music/Some Artist - Some Album/01 Intro.mp3" (a path
;   from a network share may use "\"; the patterns below accept both).
;   The template gives the path BELOW the target folder of the file list
;   row that found the file, with "\" between folders, for example
;   "Some Artist\Some Album\01 Intro.mp3".  It must be relative: never
;   start it with a delimiter.
;   Source rules see the whole path, including the folders above the
;   row's source folder, so a pattern should look at the last
;   one or two folders only.
;
; Target rules
;   See the final target path on the stick, after folder limits and
;   numbering, relative to the root and "\"-delimited, for example
;   "001_Some Album\003_Song.mp3".  The template is the new path.  Folder
;   numbers and duplicates are not worked out again afterwards, so a target
;   rule must not change the order of names.
;
; Announcement and speech entries that the program inserts use "!", "~"
; and ".zz~" in their names to keep their place; rules here leave those
; characters alone.
; ============================================================================


[Artist - Album to Artist\Album (Source Rules)]
; ".../Artist - Album/CD 1/05 Song.mp3"  ->  "Artist\Album\CD 1\05 Song.mp3"
^.*[\\/]([^\\/]+?) - ([^\\/]+)[\\/]((?:CD|Disc|Disk) ?\d+)[\\/]([^\\/]+)$={{1}}\{{2}}\{{3}}\{{4}}
; ".../Artist - Album/05 Song.mp3"  ->  "Artist\Album\05 Song.mp3"
^.*[\\/]([^\\/]+?) - ([^\\/]+)[\\/]([^\\/]+)$={{1}}\{{2}}\{{3}}


[Merge disc folders (Source Rules)]
; For a file list row whose source folder holds album folders:
; ".../Album/CD 2/05 Song.mp3"  ->  "Album\2-05 Song.mp3"
; (discs 1 to 9; two-digit disc numbers keep their folder)
^.*[\\/]([^\\/]+)[\\/](?:CD|Disc|Disk) ?0*([1-9])[\\/]([^\\/]+)$={{1}}\{{2}}-{{3}}


[Album folder and title only (Source Rules)]
; For a file list row whose source folder holds album folders: the
; track number at the start of a file name is dropped.
; ".../Album/05 - Song.mp3"  ->  "Album\Song.mp3"
^.*[\\/]([^\\/]+)[\\/]\d{1,3}(?:[ ._]*-[ ._]*|[ ._]+)([^\\/]+\.\w+)$={{1}}\{{2}}


[Strip leading track numbers (Target Rules)]
; "Album\05 - Song.mp3"  ->  "Album\Song.mp3"; "07_Song.mp3" -> "Song.mp3".
; Only for projects without sequence numbers: it would remove those too.
^(.*\\|)\d{1,3}(?:[ ._]*-[ ._]*|[ ._]+)([^\\]+\.\w+)$={{1}}{{2}}


[Player-safe characters (Target Rules)]
; Characters that some players show as "?" or refuse in names become "_".
; Up to three runs of them per path are replaced.
^([^#%&+'`]*)[#%&+'`]+([^#%&+'`]*)[#%&+'`]+([^#%&+'`]*)[#%&+'`]+([^#%&+'`]*)$={{1}}_{{2}}_{{3}}_{{4}}
^([^#%&+'`]*)[#%&+'`]+([^#%&+'`]*)[#%&+'`]+([^#%&+'`]*)$={{1}}_{{2}}_{{3}}
^([^#%&+'`]*)[#%&+'`]+([^#%&+'`]*)$={{1}}_{{2}}


[Shorten long file names (Target Rules)]
; File names are cut to 60 characters, the extension is kept.
^(.*\\|)([^\\]{60})[^\\]+(\.\w{2,4})$={{1}}{{2}}{{3}}


[Car stereo names (Target Rules)]
; 1. "Rock & Roll.mp3" -> "Rock and Roll.mp3" (the first "&" of the path)
^(.*?)\s*&\s*(.*)$={{1}} and {{2}}
; 2. File names longer than 60 characters are cut, the extension is kept.
^(.*\\|)([^\\]{60})[^\\]+(\.\w{2,4})$={{1}}{{2}}{{3}}


[Into a MUSIC folder (Target Rules)]
; For players that read only the "MUSIC" folder: everything not yet in it
; moves below it.  "001_Album\001_Song.mp3" -> "MUSIC\001_Album\001_Song.mp3"
^(?!MUSIC\\)(.+)$=MUSIC\{{1}}
