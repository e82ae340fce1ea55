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


