# Where a per-user install of Movira lives; sourced by install.sh and uninstall.sh.
# The program folder holds the INI files too, so it must stay the user's own and writable.
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
config_home=${XDG_CONFIG_HOME:-$HOME/.config}
program_dir=$HOME/.local/lib/movira
bin_link=$HOME/.local/bin/movira
desktop_id=io.github.movira.Movira
launcher=$data_home/applications/$desktop_id.desktop
# The same file the tray menu's "Запускать при входе в систему" writes and removes.
autostart=$config_home/autostart/$desktop_id.desktop
# What earlier installs wrote under another name.
old_entries=("$data_home/applications/movira.desktop" "$config_home/autostart/movira.desktop")
user_files=(config.ini tariffs.ini archive.ini calls.csv)
