package org.pellora.game;

import android.app.Activity;
import android.content.Context;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;

import androidx.core.content.FileProvider;

import java.io.File;

/** The helper's host on a phone: logcat, the vibrator and the share sheet. */
final class AndroidHost implements HelperHost {
    private static final String TAG = "Pellora";
    private static final String SCREENSHOT = "screenshot.png";
    private final Activity activity;

    AndroidHost(Activity activity) {
        this.activity = activity;
    }

    @Override
    public void log(String line) {
        Log.i(TAG, line);
    }

    @Override
    public void onMessage(String text) {
        Log.d(TAG, "game: " + text);
    }

    @Override
    public void vibrate(long milliseconds) {
        Vibrator v = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (v == null || !v.hasVibrator()) return;
        if (Build.VERSION.SDK_INT >= 26)
            v.vibrate(VibrationEffect.createOneShot(milliseconds, VibrationEffect.DEFAULT_AMPLITUDE));
        else
            v.vibrate(milliseconds);
    }

    // The game writes its screenshot into the app's data folder (SDL's pref path).
    @Override
    public void share(String text) {
        activity.runOnUiThread(() -> {
            Intent send = new Intent(Intent.ACTION_SEND);
            send.putExtra(Intent.EXTRA_TEXT, text);
            File picture = new File(activity.getFilesDir(), SCREENSHOT);
            if (picture.isFile()) {
                Uri uri = FileProvider.getUriForFile(activity, activity.getPackageName() + ".files", picture);
                send.setType("image/png");
                send.putExtra(Intent.EXTRA_STREAM, uri);
                send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            } else {
                send.setType("text/plain");
            }
            try {
                activity.startActivity(Intent.createChooser(send, activity.getString(R.string.share_title)));
            } catch (RuntimeException e) {
                Log.w(TAG, "no share sheet: " + e);
            }
        });
    }
}
