#!/usr/bin/env python3
"""Builds the data folder of a character after one ordinary cycle of play.

The model: a new character (level-1 rolls near their middle: HP 87, MP 67, the other
four 12, 500 blue mana) plays the fifteen explorations before the boss period. Between
two explorations it stays HOME seconds on the home screen, where every training level
pays out every 30 seconds; before each payout it spends its blue mana: the mana track
while a level pays itself back within the cycle, then always the cheapest level of
proficiency, HP, reaction, stamina and MP (luck is left alone). Each exploration is the
region enemy with the most mana among those the character beats in at least half of
the simulated runs. Crafting gives it a modest second-tier kit, equipped for the boss:
炎爆術 (1012), 熟練之心 (1100) and 生命之泉 (1116).

Usage: first_cycle.py SIM OUT_DIR [HOME_SECONDS]   (default 90)
"""
import json
import os
import subprocess
import sys

KIT = (1012, 1100, 1116)
EXPLORATIONS = 15


def main():
    sim, out = sys.argv[1], sys.argv[2]
    home = int(sys.argv[3]) if len(sys.argv) > 3 else 90
    attrs = dict(Hp=87, Mp=67, Stamina=12, Speed=12, Power=12, Luk=12, Bluemana=500)
    levels = dict(L_mana=0, L_hp=0, L_mp=0, L_stamina=0, L_power=0, L_speed=0, L_luk=0)
    gains = dict(L_hp=('Hp', 2), L_mp=('Mp', 2), L_stamina=('Stamina', 1), L_speed=('Speed', 1),
                 L_power=('Power', 1), L_luk=('Luk', 1))

    def price(level):
        return 200 * max(level, 1)

    def payout():
        attrs['Bluemana'] += 100 * levels['L_mana']
        for track, (attr, per_level) in gains.items():
            attrs[attr] += per_level * levels[track]

    def spend(payouts_left):
        order = ['L_power', 'L_hp', 'L_speed', 'L_stamina', 'L_mp']
        while True:
            if price(levels['L_mana']) <= 50 * payouts_left and attrs['Bluemana'] > price(levels['L_mana']):
                track = 'L_mana'
            else:
                track = min(order, key=lambda k: (price(levels[k]), order.index(k)))
                if attrs['Bluemana'] <= price(levels[track]):
                    return
            attrs['Bluemana'] -= price(levels[track])
            levels[track] += 1

    def write(skills, timeline):
        os.makedirs(out, exist_ok=True)
        player = dict(name='訓練後', RebirthTime=1, Gevent=1, Timeline=timeline, **attrs, **levels)
        materials = {'Skill0%d' % (i + 1): skills[i] if i < len(skills) else 0 for i in range(3)}
        for owned in (1000,) + tuple(skills):
            materials['M%d' % owned] = 1
        soul = dict(Soul1=0, Soul1_=0, Soul2=0, Soul2_=0, Soul3=0, Soul3_=0)
        for name, record in (('VornStoryPlayerSys.json', player), ('VornStoryPlayerMtr.json', materials),
                             ('VornStoryPlayerMtrSoul.json', soul)):
            with open(os.path.join(out, name), 'w', encoding='utf-8') as f:
                json.dump(record, f, ensure_ascii=False)

    def explore(template):
        line = subprocess.check_output([sim, '--set', '0', '--template', str(template), '--runs', '80',
                                        '--seed', '5', '--data-dir', out])
        return json.loads(line)

    visits = home // 30
    for period in range(EXPLORATIONS):
        spend((EXPLORATIONS - period) * visits)
        for _ in range(visits):
            payout()
        write((), period)  # the world map offers the regions only before the boss period
        results = [explore(t) for t in range(4)]
        won = [r for r in results if 2 * r['wins'] >= r['runs']] or results[:1]
        best = max(won, key=lambda r: r['meanMana'])
        attrs['Bluemana'] += int(best['meanMana'] * (1 + (attrs['Luk'] + 1) / 5000))
        print(period + 1, 'HardId', best['hardId'], attrs, levels, file=sys.stderr)
    spend(visits)
    for _ in range(visits):
        payout()
    write(KIT, EXPLORATIONS)
    print(json.dumps(dict(home=home, **attrs, **levels), ensure_ascii=False))


if __name__ == '__main__':
    main()
