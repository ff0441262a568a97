#!/usr/bin/env bash
# Makes the tiny test clips with the encoder's own lavfi sources.
# Usage: make-fixtures.sh DIR
# Each clip is a few KB and takes a fraction of a second to make.
set -euo pipefail
dir=${1:?usage: make-fixtures.sh DIR}
mkdir -p "$dir"
cd "$dir"

ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
video="-f lavfi -i testsrc=size=160x120:rate=25:duration=1"
audio="-f lavfi -i sine=frequency=440:sample_rate=22050:duration=1"

ff $video $audio -c:v mpeg4 -c:a libmp3lame -b:a 32k -shortest clip.avi
ff $video $audio -c:v mpeg1video -c:a mp2 -b:a 64k -shortest clip.mpg
ff $video $audio -c:v mpeg2video -c:a mp2 -b:a 64k -f mpeg -shortest clip.mpeg
ff $video $audio -c:v mpeg4 -c:a aac -b:a 32k -shortest clip.mp4
ff $video $audio -c:v wmv2 -c:a wmav2 -b:a 32k -shortest clip.wmv
ff $video $audio -c:v mpeg4 -c:a aac -b:a 32k -shortest clip.mov
ff -f lavfi -i testsrc=size=192x144:rate=25:duration=1 $audio -c:v mpeg2video -c:a mp2 -b:a 64k -f vob -shortest clip.vob
ff $video $audio -c:v wmv1 -c:a wmav1 -b:a 32k -f asf -shortest clip.asf
# h264 with colour tags: its "Video:" line carries "(tv, bt709, progressive)".
ff $video -c:v libx264 -preset ultrafast -pix_fmt yuv420p -color_primaries bt709 -color_trc bt709 -colorspace bt709 tagged.mp4
# Audio only: no "Video:" line in the report.
ff $audio -c:a aac -b:a 32k audio-only.mp4
# A name with a blank and a non-ASCII letter.
cp clip.avi "my clïp.avi"
# Two seconds, for batch runs and ranges.
ff -f lavfi -i testsrc=size=160x120:rate=25:duration=2 -f lavfi -i sine=frequency=440:sample_rate=22050:duration=2 \
   -c:v mpeg4 -c:a aac -b:a 32k -shortest two-seconds.mp4
# A truncated file: the first 600 bytes of a clip.
head -c 600 clip.mp4 > truncated.mp4
# Containers Kelvane writes itself and may be given back.
ff $video $audio -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 32k -shortest clip.mkv
ff $video $audio -c:v libvpx -deadline realtime -cpu-used 8 -b:v 100k -c:a libopus -b:a 24k -shortest clip.webm
# Audio files: lossless, and an MP3 whose tag carries a cover picture, which
# the encoder lists as a video stream marked "(attached pic)".
ff $audio -c:a flac clip.flac
ff $audio -c:a pcm_s16le clip.wav
# Lengths that test the report's rounding to hundredths: exact to the
# sample, 1.237 s and 59.996 s.
ff -f lavfi -i sine=sample_rate=8000 -t 1.237 -c:a pcm_u8 length-1.237.wav
ff -f lavfi -i sine=sample_rate=8000 -t 59.996 -c:a pcm_u8 length-59.996.wav
ff $audio -f lavfi -i color=c=blue:size=64x64:rate=1:duration=1 -map 0:a -map 1:v -frames:v 1 \
   -c:a libmp3lame -b:a 32k -c:v png -disposition:v attached_pic -id3v2_version 3 cover.mp3
# A text file named like a video.
printf 'This is a text file, not a video.\n' > not-a-video.mp4
# Shapes: a phone clip held as 320x180 and turned a quarter for display
# (the encoder writes the turn only when it copies), anamorphic PAL (shown
# at 1024x576) and an interlaced MPEG-2 transport stream.
ff -f lavfi -i testsrc=size=320x180:rate=25:duration=1 -c:v libx264 -preset ultrafast -pix_fmt yuv420p lying.mp4
ff -i lying.mp4 -c copy -metadata:s:v:0 rotate=90 portrait.mp4
rm lying.mp4
ff -f lavfi -i testsrc=size=720x576:rate=25:duration=1 -vf setsar=64/45 -c:v mpeg4 -q:v 10 anamorphic.mkv
# Its two fields of a frame are a fiftieth of a second apart, so that what
# moves shows combs until it is deinterlaced.
ff -f lavfi -i testsrc2=size=352x288:rate=50:duration=0.4 -vf tinterlace=mode=interleave_top,setfield=tff \
   -c:v mpeg2video -flags +ilme+ildct -top 1 -q:v 8 interlaced.ts
# Frames at uneven times: a screen recording that shows only changes.
ff -f lavfi -i testsrc=size=160x120:rate=10:duration=1 -vf "setpts='if(lt(N,5),N*0.1,0.5+(N-5)*0.3)/TB'" \
   -fps_mode passthrough -c:v libx264 -preset ultrafast -pix_fmt yuv420p vfr.mkv
# Two audio tracks, each with its language (the second with a title), and
# text subtitles; a chapter and a title for the whole file.
printf '1\n00:00:00,000 --> 00:00:00,800\nHello\n\n' > subtitles.srt
printf ';FFMETADATA1\ntitle=Two tracks\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\ntitle=Opening\n' > chapters.txt
ff $video -f lavfi -i sine=frequency=440:sample_rate=22050:duration=1 -f lavfi -i sine=frequency=880:sample_rate=22050:duration=1 \
   -i subtitles.srt -i chapters.txt -map 0:v -map 1:a -map 2:a -map 3:s -map_metadata 4 -map_chapters 4 \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 32k -c:s srt \
   -metadata:s:a:0 language=eng -metadata:s:a:1 language=spa -metadata:s:a:1 title=Kommentar \
   -metadata:s:s:0 language=fra two-audio-srt.mkv
rm subtitles.srt chapters.txt
# DVD subtitles: the encoder cannot draw text into pictures, so one picture
# subtitle is written by hand as a VobSub pair (an MPEG program stream pack
# holding one 16x4 subpicture, and its index), then copied into Matroska.
{
    printf '\x00\x00\x01\xba\x44\x00\x04\x00\x04\x01\x01\x89\xc3\xf8'
    printf '\x00\x00\x01\xbd\x00\x33\x81\x80\x05\x21\x00\x01\x00\x01\x20'
    printf '\x00\x2a\x00\x0c'
    printf '\x00\x01\x00\x01\x00\x01\x00\x01'
    printf '\x00\x00\x00\x24\x01\x03\x01\x23\x04\xff\xf0\x05\x00\xa0\x19\x00\xa0\x0d\x06\x00\x04\x00\x08\xff'
    printf '\x00\x2c\x00\x24\x02\xff'
} > vobsub.sub
printf '%s\n' '# VobSub index file, v7 (do not modify this line!)' 'size: 160x120' \
    'palette: 000000, ffffff, 808080, ff0000, 00ff00, 0000ff, ffff00, ff00ff, 00ffff, 800000, 008000, 000080, 808000, 800080, 008080, c0c0c0' \
    'id: en, index: 0' 'timestamp: 00:00:00:100, filepos: 000000000' > vobsub.idx
ff $video $audio -i vobsub.idx -map 0:v -map 1:a -map 2:s -c:v libx264 -preset ultrafast -pix_fmt yuv420p \
   -c:a aac -b:a 32k -c:s copy dvd-subtitles.mkv
rm vobsub.sub vobsub.idx
