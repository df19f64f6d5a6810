package org.pellora.game;

import org.pellora.bridge.PelloraBridge;

/**
 * The Android helper the game talks to: every message of the game comes to
 * {@link #invoke} as one text whose prefix says what it is. A "Reward" request
 * shows a rewarded video and, once it is earned, calls GetAndroidMsg on the
 * scene object "Util" with the very same text. A "Vibrate" text buzzes for
 * the milliseconds after it (the game sends it only while the player's
 * vibration switch is on); a "Share" text offers the held screenshot with the
 * rest of the text.
 *
 * The game makes one instance with the constructor without arguments; the app
 * around it installs the host and the video provider first.
 */
public final class AndroidHelper {
    public static final String REWARD_PREFIX = "Reward";
    public static final String SHARE_PREFIX = "Share";
    public static final String GAME_OVER = "NotifyGameOver";
    public static final String VIBRATE_PREFIX = "Vibrate";
    public static final long MAX_VIBRATION_MS = 1000;
    public static final String RECEIVER_OBJECT = "Util";
    public static final String REWARD_OPERATION = "GetAndroidMsg";

    private static volatile HelperHost host = HelperHost.CONSOLE;
    private static volatile RewardedVideos videos = makeVideos(RewardedVideoProvider.NONE, HelperHost.CONSOLE);

    /** Called by the app before the game starts (and by tests). */
    public static void install(HelperHost newHost, RewardedVideoProvider provider) {
        HelperHost h = newHost != null ? newHost : HelperHost.CONSOLE;
        videos = makeVideos(provider != null ? provider : RewardedVideoProvider.NONE, h);
        host = h;
    }

    public static RewardedVideos videos() {
        return videos;
    }

    private static RewardedVideos makeVideos(RewardedVideoProvider provider, HelperHost h) {
        return new RewardedVideos(provider,
                key -> PelloraBridge.sendMessage(RECEIVER_OBJECT, REWARD_OPERATION, key), h);
    }

    public AndroidHelper() {}

    /** One message of the game. Called on the game's thread; never throws for a bad text. */
    public void invoke(String text) {
        HelperHost h = host;
        if (text == null) {
            h.log("a message without text");
            return;
        }
        h.onMessage(text);
        if (text.startsWith(REWARD_PREFIX)) {
            videos.request(text);
        } else if (text.startsWith(VIBRATE_PREFIX)) {
            vibrate(h, text.substring(VIBRATE_PREFIX.length()));
        } else if (text.startsWith(SHARE_PREFIX)) {
            h.share(text.substring(SHARE_PREFIX.length()));
        }
    }

    private static void vibrate(HelperHost h, String milliseconds) {
        long ms;
        try {
            ms = Long.parseLong(milliseconds);
        } catch (NumberFormatException e) {
            h.log("no vibration length in \"" + milliseconds + "\"");
            return;
        }
        if (ms > 0) h.vibrate(Math.min(ms, MAX_VIBRATION_MS));
    }
}
