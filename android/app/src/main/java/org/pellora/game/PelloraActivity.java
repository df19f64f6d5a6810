package org.pellora.game;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, with the game's libraries and the helper's host. */
public class PelloraActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // In load order: each after the ones it links.
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        AndroidHelper.install(new AndroidHost(this), videoProvider());
        super.onCreate(savedInstanceState);
    }

    /** Where an ad network plugs in. The debug build's video pays after a short delay. */
    protected RewardedVideoProvider videoProvider() {
        if (BuildConfig.DEBUG && BuildConfig.DEBUG_VIDEO_MS >= 0)
            return new DelayedRewardProvider(BuildConfig.DEBUG_VIDEO_MS);
        return RewardedVideoProvider.NONE;
    }
}
