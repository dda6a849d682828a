/* Times the decoding of every sound clip from Ogg Vorbis with the decoder SDL_mixer's Debian
   source carries (stb_vorbis), the files named on the command line (see
   scripts/web-sound-compare.sh): "decoding MS ms SAMPLES samples" per round. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    for (int round = 0; round < 3; ++round) {
        const double start = now_ms();
        long samples = 0;
        for (int i = 1; i < argc; ++i) {
            int channels = 0;
            int rate = 0;
            short* out = NULL;
            const int n = stb_vorbis_decode_filename(argv[i], &channels, &rate, &out);
            if (n < 0) {
                fprintf(stderr, "cannot decode %s\n", argv[i]);
                return 1;
            }
            samples += n;
            free(out);
        }
        printf("decoding %.1f ms %ld samples\n", now_ms() - start, samples);
    }
    return 0;
}
