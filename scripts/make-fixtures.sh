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
